// BMP images from any file: the size check, SDL's reader and the texture
// cache's load.
#include "graphics/platform/image_file.h"
#include "tests/fuzz/texture_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTextureFile("data\\image.bmp", data, size, render::DecodeBmp);
  return 0;
}
