/*
 * Builds a DDS file in memory, the tag and a 124-byte header followed by the pixels from the top
 * row down, then saves it.
 */
#include "asset_generator/dds_writer.h"

#include "asset_generator/file_bytes.h"

namespace {
constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
constexpr uint32_t kAlphaPixels = 0x1, kRgb = 0x40;
constexpr uint32_t kCapsTexture = 0x1000;
}  // namespace

bool WriteDds(const std::string& path, const Image& image) {
  FileBytes f;
  f.Tag("DDS ");
  f.U32(124);
  f.U32(kCaps | kHeight | kWidth | kPitch | kPixelFormat);
  f.U32(image.Height());
  f.U32(image.Width());
  f.U32(image.Width() * 4);
  f.U32(0);  // depth
  f.U32(0);  // mip map count
  f.Zeros(11 * 4);
  f.U32(32);
  f.U32(kRgb | kAlphaPixels);
  f.U32(0);  // no FourCC
  f.U32(32);
  // Masks for red, green, blue and alpha; they must match the ToArgb layout, whose little-endian
  // bytes land as blue, green, red, alpha.
  f.U32(0x00FF0000);
  f.U32(0x0000FF00);
  f.U32(0x000000FF);
  f.U32(0xFF000000);
  f.U32(kCapsTexture);
  f.Zeros(4 * 4);  // caps 2 to 4, reserved
  for (uint32_t argb : image.ToArgb()) f.U32(argb);
  return SaveFile(path, f.Bytes());
}
