// WindowScale against the desktop: any scale above 1, however large, is held
// to the largest multiple of the picture that fits, before a window is asked for.
#include "base/platform/window_factor.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

TEST(WindowFactor, AScaleTakesTheLargestThatFitsTheDesktopAtMost) {
  // 640 x 480 on a 1920 x 1040 room: three across, two down.
  const int fits = LargestFittingFactor(640, 480, 1920, 1040);
  EXPECT_EQ(fits, 2);
  const struct {
    int scale, factor;
  } cases[] = {
      {1, 1},   {2, 2},       {3, 2}, {25, 2}, {26, 2},
      {100, 2}, {INT_MAX, 2}, {0, 2}, {-1, 1}, {INT_MIN, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowFactor(c.scale, fits), c.factor) << c.scale;
}

TEST(WindowFactor, ASmallOrUnknownDesktop) {
  // A desktop smaller than the picture still has the picture's own size.
  EXPECT_EQ(LargestFittingFactor(640, 480, 800, 400), 1);
  EXPECT_EQ(WindowFactor(26, LargestFittingFactor(640, 480, 800, 400)), 1);
  // Where the desktop says nothing, the scale stands as asked (and a window
  // too large for the system is refused when it is made); 0 starts at 1.
  EXPECT_EQ(LargestFittingFactor(640, 480, 0, 0), 0);
  EXPECT_EQ(WindowFactor(26, 0), 26);
  EXPECT_EQ(WindowFactor(0, 0), 1);
  // Exactly the desktop's size fits.
  EXPECT_EQ(LargestFittingFactor(640, 480, 1280, 960), 2);
  EXPECT_EQ(LargestFittingFactor(640, 480, 1279, 960), 1);
}

}  // namespace
}  // namespace platform
