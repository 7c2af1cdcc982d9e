#include "base/platform/heap.h"

namespace platform {

// The page's memory only grows; nothing is given back to return.
void ReturnFreedMemory() {}

}  // namespace platform
