/*
 * Turns a DDS file held in memory into 0xAARRGGBB texels. DecodeDds checks the magic, both header
 * sizes and the picture's sides, then lets the pixel-format flags choose between block
 * decompression through squish and unpacking by bit masks. Either path checks that the data is
 * long enough before it allocates. Width and height are set before that, so the image holds a
 * picture only when the result is true.
 */
#include <squish.h>

#include <bit>
#include <cstring>

#include "base/little_endian.h"
#include "graphics/platform/image_file.h"

namespace render {

namespace {

constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
constexpr size_t kDataOffset = 4 + kHeaderSize;

constexpr uint32_t kAlphaPixels = 0x1;
constexpr uint32_t kAlphaOnly = 0x2;
constexpr uint32_t kFourCc = 0x4;
constexpr uint32_t kRgb = 0x40;
constexpr uint32_t kLuminance = 0x20000;

// One channel of a texel, widened from its mask to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    // Mask 0x07E0 gives shift 5 and max 63; a zero mask leaves max 0, so Of must return before it
    // divides.
    shift = std::countr_zero(mask);
    max = mask >> shift;
  }
  uint32_t Of(uint32_t texel, uint32_t absent) const {
    if (mask == 0) return absent;
    // In 64 bits: a 32-bit channel times 255 does not fit in 32.
    const uint64_t value = (texel & mask) >> shift;
    // Half of max is added to round to the nearest: 16 in a 5-bit channel gives (4080 + 15) / 31 =
    // 132, and max itself gives 255.
    return static_cast<uint32_t>((value * 255 + max / 2) / max);
  }
};

bool DecodeBlocks(const uint8_t* data, size_t size, int flags, Image& image) {
  // Blocks cover 4 x 4 texels and partial ones count whole: 5 x 4 texels need 2 blocks, 16 bytes
  // in DXT1 and 32 otherwise. squish is told no length, so short data must be refused here.
  const size_t blocks = size_t((image.width + 3) / 4) * size_t((image.height + 3) / 4);
  const size_t blockBytes = (flags & squish::kDxt1) ? 8 : 16;
  if (size < blocks * blockBytes) return false;
  std::vector<uint8_t> rgba(size_t(image.width) * image.height * 4);
  squish::DecompressImage(rgba.data(), image.width, image.height, data, flags);
  image.pixels.resize(size_t(image.width) * image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    image.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return true;
}

bool DecodeMasks(const uint8_t* data, size_t size, uint32_t flags, uint32_t bits,
                 const uint8_t* masks, Image& image) {
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const size_t bytes = bits / 8;
  const size_t count = size_t(image.width) * image.height;
  if (size / bytes < count) return false;
  const bool luminance = flags & kLuminance;
  const Channel red(ReadLe32(masks));
  const Channel green(luminance ? 0 : ReadLe32(masks + 4));
  const Channel blue(luminance ? 0 : ReadLe32(masks + 8));
  // Without either alpha flag the file's mask is ignored, and the zero mask makes Of answer 255,
  // opaque.
  const Channel alpha((flags & (kAlphaPixels | kAlphaOnly)) ? ReadLe32(masks + 12) : 0);
  if ((red.mask | green.mask | blue.mask | alpha.mask) == 0) return false;
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Texels under 4 bytes fill only the low part, so the rest must start at 0.
    uint32_t texel = 0;
    std::memcpy(&texel, data + i * bytes, bytes);  // little-endian machine, as the file
    const uint32_t r = red.Of(texel, 0);
    const uint32_t g = luminance ? r : green.Of(texel, 0);
    const uint32_t b = luminance ? r : blue.Of(texel, 0);
    image.pixels[i] = alpha.Of(texel, 255) << 24 | r << 16 | g << 8 | b;
  }
  return true;
}

}  // namespace

bool DecodeDds(const uint8_t* data, size_t size, Image& image) {
  if (size < kDataOffset || std::memcmp(data, "DDS ", 4) != 0) return false;
  const uint8_t* header = data + 4;
  const uint8_t* format = header + 72;
  if (ReadLe32(header) != kHeaderSize || ReadLe32(format) != kPixelFormatSize) return false;
  const uint32_t height = ReadLe32(header + 8);
  const uint32_t width = ReadLe32(header + 12);
  // Compared unsigned, before the casts to int, so a side with its top bit set is refused too.
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return false;
  image.width = int(width);
  image.height = int(height);
  const uint32_t flags = ReadLe32(format + 4);
  const uint8_t* pixels = data + kDataOffset;
  const size_t pixelBytes = size - kDataOffset;
  if (flags & kFourCc) {
    const uint32_t code = ReadLe32(format + 8);
    if (code == FourCC("DXT1")) return DecodeBlocks(pixels, pixelBytes, squish::kDxt1, image);
    if (code == FourCC("DXT3")) return DecodeBlocks(pixels, pixelBytes, squish::kDxt3, image);
    if (code == FourCC("DXT5")) return DecodeBlocks(pixels, pixelBytes, squish::kDxt5, image);
    return false;
  }
  if (!(flags & (kRgb | kLuminance | kAlphaOnly))) return false;
  return DecodeMasks(pixels, pixelBytes, flags, ReadLe32(format + 12), format + 16, image);
}

}  // namespace render
