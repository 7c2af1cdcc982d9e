// How Present puts the picture on a target larger than itself: a bigger
// window, a high-DPI drawable, a full screen. The back buffer never changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/platform/render.h"
#include "tests/support/whole_picture.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;

// Flat 8 x 8 cells of their own colour, each with one odd pixel, so that a
// whole factor shows as exact blocks and smoothing leaves the cells' middles.
uint32_t CellColour(int x, int y) {
  const uint32_t cell = static_cast<uint32_t>((x / 8) * 53 + (y / 8) * 97);
  return 0xFF000000u | ((cell * 0x3F1D7u) & 0xFFFFFFu) | 0x404040u;
}
uint32_t PictureColour(int x, int y) {
  return x % 8 == 2 && y % 8 == 2 ? 0xFFFFFFFFu : CellColour(x, y);
}

struct PresentCase {
  const char* name;
  int width, height;              // the picture
  int targetWidth, targetHeight;  // the window's drawable or the screen
  render::Look look;
  render::Placement place;
  bool wholeBlocks;  // every game pixel an exact factor x factor square
};

class ScaledPresent : public ::testing::TestWithParam<PresentCase> {};
using render::Look;

TEST_P(ScaledPresent, PutsThePictureInPlaceAndLeavesTheBackBufferAlone) {
  const PresentCase& c = GetParam();
  const render::Placement place =
      render::PlacePicture(c.width, c.height, c.targetWidth, c.targetHeight, c.look);
  EXPECT_EQ(place.x, c.place.x);
  EXPECT_EQ(place.y, c.place.y);
  EXPECT_EQ(place.width, c.place.width);
  EXPECT_EQ(place.height, c.place.height);
  EXPECT_EQ(place.factor, c.place.factor);

  render::Device* device =
      render::CreateSurfaceDevice(c.width, c.height, c.targetWidth, c.targetHeight);
  ASSERT_NE(device, nullptr);
  render::SetLook(device, c.look);
  std::vector<uint32_t> picture(static_cast<size_t>(c.width) * c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      picture[static_cast<size_t>(y) * c.width + x] = PictureColour(x, y);
  ASSERT_TRUE(DrawWholePicture(device, c.width, c.height, picture));
  ASSERT_EQ(render::ReadPixels(device), picture);

  // Shown first in the other look, whose place differs: whatever of it lies
  // outside this look's place must be gone after the next present.
  render::SetLook(device, c.look == Look::Sharp ? Look::Whole : Look::Sharp);
  ASSERT_TRUE(render::Present(device));
  render::SetLook(device, c.look);
  ASSERT_TRUE(render::Present(device));
  EXPECT_EQ(render::ReadPixels(device), picture) << "the back buffer is what the game drew";
  const std::vector<uint32_t> shown = render::ReadPresented(device);
  ASSERT_EQ(shown.size(), static_cast<size_t>(c.targetWidth) * c.targetHeight);
  auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * c.targetWidth + x]; };

  int borderErrors = 0, blockErrors = 0, middleErrors = 0;
  for (int y = 0; y < c.targetHeight; ++y) {
    for (int x = 0; x < c.targetWidth; ++x) {
      const bool inside = x >= c.place.x && x < c.place.x + c.place.width && y >= c.place.y &&
                          y < c.place.y + c.place.height;
      if (!inside) {
        borderErrors += at(x, y) != kBlack;
      } else if (c.wholeBlocks) {
        blockErrors += at(x, y) != PictureColour((x - c.place.x) / c.place.factor,
                                                 (y - c.place.y) / c.place.factor);
      }
    }
  }
  // Smoothed or not, the middle of every cell keeps its colour exactly.
  for (int cy = 0; cy < c.height / 8; ++cy) {
    for (int cx = 0; cx < c.width / 8; ++cx) {
      const int x = c.place.x + (cx * 8 + 5) * c.place.width / c.width;
      const int y = c.place.y + (cy * 8 + 5) * c.place.height / c.height;
      middleErrors += at(x, y) != CellColour(cx * 8, cy * 8);
    }
  }
  EXPECT_EQ(borderErrors, 0) << "the border is black";
  EXPECT_EQ(blockErrors, 0) << "game pixels are exact squares";
  EXPECT_EQ(middleErrors, 0) << "colours are unchanged";

  render::DestroyDevice(device);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ScaledPresent,
    ::testing::Values(
        PresentCase{"OneToOne", 64, 48, 64, 48, Look::Sharp, {0, 0, 64, 48, 1}, true},
        PresentCase{"Double", 64, 48, 128, 96, Look::Sharp, {0, 0, 128, 96, 2}, true},
        PresentCase{"Triple", 64, 48, 192, 144, Look::Whole, {0, 0, 192, 144, 3}, true},
        PresentCase{
            "FullHdSharp", 640, 480, 1920, 1080, Look::Sharp, {240, 0, 1440, 1080, 2}, false},
        PresentCase{
            "FullHdWhole", 640, 480, 1920, 1080, Look::Whole, {320, 60, 1280, 960, 2}, true},
        PresentCase{"TallScreenSharp", 64, 48, 100, 200, Look::Sharp, {0, 62, 100, 75, 1}, false},
        // A screen smaller than the picture shows all of it, scaled down.
        PresentCase{"SmallScreenWhole", 64, 48, 40, 40, Look::Whole, {0, 5, 40, 30, 1}, false},
        PresentCase{"SmallScreenSharp", 64, 48, 32, 30, Look::Sharp, {0, 3, 32, 24, 1}, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
