#pragma once
// Helpers of the graphics tests: small DDS files written on the spot and a
// graphics object drawing off screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/direct_graphics.h"
#include "tests/support/temp_folder.h"

namespace gfxtest {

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
std::vector<uint8_t> ArgbDds(int width, int height, const std::vector<uint32_t>& pixels);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A graphics object drawing into an off-screen back buffer of 64 x 48, with
// its images taken from a temp folder.
class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override;
  void Start(int d3dxSprite);
  // A texture of width x height written as "data\<name>.dds" and loaded.
  render::Texture* MakeTexture(const std::string& name, int width, int height,
                               const std::vector<uint32_t>& pixels);
  uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
  void Read() { pixels = graphics->ReadPixels(); }
  // Pixels that are not black.
  int LitCount() const;

  TempFolder folder;
  std::unique_ptr<CDirectGraphics> graphics;
  std::vector<uint32_t> pixels;
};

}  // namespace gfxtest
