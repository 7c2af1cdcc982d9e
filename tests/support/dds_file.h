#pragma once
// DDS files built byte by byte for the tests: the 128-byte header our reader
// takes, then the texels as given.
#include <cstdint>
#include <vector>

// The pixel-format part of a DDS header.
struct DdsFormat {
  uint32_t flags = 0;
  uint32_t fourCc = 0;
  uint32_t bits = 0;
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

constexpr uint32_t kRgb = 0x40, kAlphaPixels = 0x1, kAlphaOnly = 0x2, kFourCc = 0x4,
                   kLuminance = 0x20000;
constexpr DdsFormat kA8R8G8B8{kRgb | kAlphaPixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};

// A whole DDS file: header for width x height, then the given texel bytes.
std::vector<uint8_t> DdsFile(int width, int height, const DdsFormat& format,
                             const std::vector<uint8_t>& data);
// An uncompressed 32-bit image, texels 0xAARRGGBB row by row from the top.
std::vector<uint8_t> ArgbDds(int width, int height, const std::vector<uint32_t>& pixels);
