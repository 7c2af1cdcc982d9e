// BMP images from any file: the size check, SDL's reader and the texture
// cache's load.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/texture_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTextureFile("data\\image.bmp", data, size);
  return 0;
}
