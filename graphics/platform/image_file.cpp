#include "graphics/platform/image_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/little_endian.h"
#include "base/platform/files.h"
#include "graphics/platform/render_device.h"

namespace render {

namespace {

// The largest file an image of the largest size could need, with room for
// headers and palettes.
constexpr size_t kMaxFileBytes = size_t(kMaxImageSide) * kMaxImageSide * 4 + 4096;

int32_t Read32(const uint8_t* p) { return int32_t(ReadLe32(p)); }

// SDL would allocate whatever size the header claims before finding the file
// short; the claimed size is checked here first, from the first 34 bytes
// (or fewer, as far as `size`, the whole file's, goes).
bool BmpSizeIsSane(const uint8_t* data, size_t size) {
  if (size < 26) return false;
  const int32_t infoSize = Read32(data + 14);
  // The older 12-byte header ends at 26; every later one holds the
  // compression field, which ends at 34.
  if (infoSize != 12 && size < 34) return false;
  int64_t width, height;
  if (infoSize == 12) {
    width = data[18] | data[19] << 8;
    height = data[20] | data[21] << 8;
  } else {
    width = Read32(data + 18);
    height = Read32(data + 22);
  }
  if (height < 0) height = -height;
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return false;
  // Uncompressed rows must all be in the file: SDL makes the whole surface
  // before it finds the pixels missing, so a 54-byte header could cost it
  // a quarter of a gigabyte.
  const int bitsPerPixel = infoSize == 12 ? (data[24] | data[25] << 8) : (data[28] | data[29] << 8);
  const uint32_t compression = infoSize == 12 ? 0 : static_cast<uint32_t>(Read32(data + 30));
  const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
  if (uncompressed && bitsPerPixel > 0) {
    const int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    const int64_t pixelsAt = static_cast<uint32_t>(Read32(data + 10));
    if (pixelsAt + stride * height > static_cast<int64_t>(size)) return false;
  }
  return true;
}

// Only bit-field compression with an info header of 56 bytes or more names an
// alpha mask. SDL also takes the fourth byte of a plain 32-bit pixel as alpha
// whenever not all of them are 0, but such a file has no alpha: it is opaque.
bool BmpHasAlphaMask(const uint8_t* data, size_t size) {
  if (size < 70 || Read32(data + 14) < 56 || Read32(data + 30) != 3) return false;
  return Read32(data + 66) != 0;
}

// SDL's reading of a BMP file; null when it is none SDL reads.
SDL_Surface* ReadBmp(const uint8_t* data, size_t size) {
  if (size < 2 || std::memcmp(data, "BM", 2) != 0 || !BmpSizeIsSane(data, size)) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
  return stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
}

// The picture SDL read as texels, opaque unless the file has an alpha mask;
// the surface is freed. Palettes and colour keys take SDL's conversion of
// surfaces first; any other picture converts straight into the texels.
bool TakeBmpTexels(SDL_Surface* loaded, bool alphaMask, Image& image) {
  if (!loaded) return false;
  SDL_Surface* from = loaded;
  if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
    from = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!from) return false;
  }
  image.width = from->w;
  image.height = from->h;
  image.pixels.resize(size_t(from->w) * from->h);
  const bool converted =
      SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch,
                        SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), from->w * 4) == 0;
  SDL_FreeSurface(from);
  if (!converted) return false;
  if (!alphaMask)
    for (uint32_t& pixel : image.pixels) pixel |= 0xFF000000u;
  return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image& image) {
  return TakeBmpTexels(ReadBmp(data, size), BmpHasAlphaMask(data, size), image);
}

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The image file opened at its start, with its length. Only a regular file is
// opened, so a FIFO or a device never blocks, and a file too large for any
// image is refused before a byte of it is read.
File OpenImageFile(const std::string& path, size_t& length) {
  File file(platform::OpenRegularFile(path.c_str()), std::fclose);
  if (!file || fseeko(file.get(), 0, SEEK_END) != 0) return File(nullptr, std::fclose);
  const off_t end = ftello(file.get());
  if (end < 4 || end > static_cast<off_t>(kMaxFileBytes) || fseeko(file.get(), 0, SEEK_SET) != 0)
    return File(nullptr, std::fclose);
  length = static_cast<size_t>(end);
  return file;
}

bool ReadImage(std::FILE* file, size_t length, Image& image) {
  std::vector<uint8_t> bytes(length);
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  image = Image{};
  if (std::memcmp(bytes.data(), "DDS ", 4) == 0)
    return DecodeDds(bytes.data(), bytes.size(), image);
  if (std::memcmp(bytes.data(), "BM", 2) != 0) return false;
  SDL_Surface* loaded = ReadBmp(bytes.data(), bytes.size());
  const bool alphaMask = BmpHasAlphaMask(bytes.data(), bytes.size());
  // The file's bytes go before its texels come: a full-screen picture is
  // large.
  bytes = std::vector<uint8_t>();
  return TakeBmpTexels(loaded, alphaMask, image);
}

// The most common BMP, and the kind of the full-screen pictures: 24 bits a
// pixel, uncompressed, under the 40-byte info header. SDL reads it as rows of
// blue, green and red bytes, each row padded to four bytes, the bottom row
// first unless the height is negative, from the offset the file header names.
struct PlainBmp {
  int width = 0;
  int height = 0;
  bool topDown = false;
  long pixelsAt = 0;
  size_t stride = 0;
};
constexpr size_t kPlainBmpHeader = 54;

bool IsPlainBmp(const uint8_t* header, size_t length, PlainBmp& bmp) {
  if (length < kPlainBmpHeader || std::memcmp(header, "BM", 2) != 0 || Read32(header + 14) != 40 ||
      (header[28] | header[29] << 8) != 24 || Read32(header + 30) != 0 ||
      !BmpSizeIsSane(header, length))
    return false;
  bmp.width = Read32(header + 18);
  const int32_t height = Read32(header + 22);
  bmp.topDown = height < 0;
  bmp.height = bmp.topDown ? -height : height;
  bmp.pixelsAt = static_cast<long>(ReadLe32(header + 10));
  bmp.stride = (static_cast<size_t>(bmp.width) * 3 + 3) / 4 * 4;
  return true;
}

// The plain BMP's rows from the file into texels, each through SDL's own
// conversion, as the whole picture would go.
bool ReadPlainBmp(std::FILE* file, const PlainBmp& bmp, uint32_t* texels) {
  if (fseeko(file, bmp.pixelsAt, SEEK_SET) != 0) return false;
  std::vector<uint8_t> row(bmp.stride);
  for (int r = 0; r < bmp.height; ++r) {
    if (std::fread(row.data(), 1, row.size(), file) != row.size()) return false;
    uint32_t* out = texels + static_cast<size_t>(bmp.topDown ? r : bmp.height - 1 - r) * bmp.width;
    if (SDL_ConvertPixels(bmp.width, 1, SDL_PIXELFORMAT_BGR24, row.data(),
                          static_cast<int>(bmp.stride), SDL_PIXELFORMAT_ARGB8888, out,
                          bmp.width * 4) != 0)
      return false;
    for (int x = 0; x < bmp.width; ++x) out[x] |= 0xFF000000u;
  }
  return true;
}

}  // namespace

bool LoadImageFile(const std::string& path, Image& image) {
  size_t length = 0;
  const File file = OpenImageFile(path, length);
  return file && ReadImage(file.get(), length, image);
}

Texture* LoadTextureFile(Device* device, const std::string& path) {
  size_t length = 0;
  const File file = OpenImageFile(path, length);
  if (!file) return nullptr;
  uint8_t header[kPlainBmpHeader] = {};
  const size_t got = std::fread(header, 1, sizeof header, file.get());
  PlainBmp bmp;
  if (got == std::min(length, sizeof header) && IsPlainBmp(header, length, bmp)) {
    // Straight into the texture: no copy of the file or of its picture.
    return CreateTexture(device, bmp.width, bmp.height,
                         [&](uint32_t* texels) { return ReadPlainBmp(file.get(), bmp, texels); });
  }
  Image image;
  if (fseeko(file.get(), 0, SEEK_SET) != 0 || !ReadImage(file.get(), length, image)) return nullptr;
  return CreateTexture(device, image.width, image.height, std::move(image.pixels));
}

}  // namespace render
