// DDS images from any file: the DDS reader and the texture cache's load.
#include "graphics/platform/image_file.h"
#include "tests/fuzz/texture_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTextureFile("data\\image.dds", data, size, render::DecodeDds);
  return 0;
}
