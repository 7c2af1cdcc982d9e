#pragma once
// Helpers of the graphics tests: small DDS files written on the spot and a
// graphics object drawing off screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/direct_graphics.h"
#include "tests/support/dds_file.h"
#include "tests/support/temp_folder.h"

namespace gfxtest {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A graphics object drawing into an off-screen back buffer of 64 x 48, with
// its images taken from a temp folder.
class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override;
  // A 16-bit back buffer with sixteenBits, as full screen with BIT 0 has it.
  void Start(int d3dxSprite, bool sixteenBits = false);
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
