#pragma once
// Reading the game's image files into 32-bit 0xAARRGGBB texels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

class Device;
struct Texture;

// Larger images are refused rather than trusted.
constexpr int kMaxImageSide = 8192;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // row by row, top row first
};

// A DDS or BMP file, told apart by its first bytes. False when the file is
// missing, short, or not an image this reader knows.
bool LoadImageFile(const std::string& path, Image& image);
// The same file as a texture of the device; null where LoadImageFile fails or
// the device makes no texture of it. The common BMP goes from the file
// straight into the texture, row by row.
Texture* LoadTextureFile(Device* device, const std::string& path);

// The top level of a DDS image: uncompressed formats by their bit masks, and
// DXT1, DXT3 and DXT5.
bool DecodeDds(const uint8_t* data, size_t size, Image& image);
// A BMP image of any kind SDL reads.
bool DecodeBmp(const uint8_t* data, size_t size, Image& image);

}  // namespace render
