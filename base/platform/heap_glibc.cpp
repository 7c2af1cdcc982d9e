#include <malloc.h>

#include "base/platform/heap.h"

namespace platform {

namespace {

// glibc's own starting value of both limits.
constexpr int kHeapLimit = 128 * 1024;

}  // namespace

void ReturnFreedMemory() {
  // Setting a limit keeps glibc from moving it.
  mallopt(M_MMAP_THRESHOLD, kHeapLimit);
  mallopt(M_TRIM_THRESHOLD, kHeapLimit);
}

}  // namespace platform
