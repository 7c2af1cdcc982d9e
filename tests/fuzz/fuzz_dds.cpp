// DDS images from any file: the DDS reader and the texture cache's load.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/texture_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTextureFile("data\\image.dds", data, size);
  return 0;
}
