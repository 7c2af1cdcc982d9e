#include <gtest/gtest.h>

#include "base/platform/window_native.h"
#include "graphics/direct_graphics.h"

namespace {

// SDL's dummy display offers one mode, 1024 x 768, at an unknown refresh rate.
struct InitCase {
  const char* name;
  int fullScreen, vsyncWait, hardTl, bit, width, height;
  int result;
  bool desktop = false;  // full screen on the desktop's own mode, for want of the size
};

class DeviceTest : public ::testing::TestWithParam<InitCase> {};

TEST_P(DeviceTest, InitializeResults) {
  const InitCase& c = GetParam();
  platform::Window* window =
      platform::CreateMainWindow("Vindrel", c.width, c.height, c.fullScreen != 0);
  ASSERT_NE(window, nullptr);
  {
    CDirectGraphics graphics;
    GraphicsConfig config;
    config.FullScreen = c.fullScreen;
    config.VSYNC_WAIT = c.vsyncWait;
    config.HARD_TL = c.hardTl;
    config.BIT = c.bit;
    config.Width = c.width;
    config.Height = c.height;
    ASSERT_EQ(graphics.Initialize(config, window), c.result);
    if (c.result == Ok) {
      EXPECT_EQ(graphics.textHeight, 16);
      graphics.SetRenderStates();
      graphics.Clear(0xFF102030);
      graphics.Present();
      // The back buffer keeps its picture after presenting; a 16-bit one
      // cannot hold this colour exactly.
      const bool highColour = c.fullScreen == 0 || c.bit != 0;
      EXPECT_EQ(graphics.ReadPixels()[0] == 0xFF102030u, highColour);
    }
    // A failure leaves the desktop mode as it was.
    const Uint32 flags = SDL_GetWindowFlags(platform::NativeWindow(window));
    EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN) != 0, c.result == Ok && c.fullScreen != 0);
    EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, c.desktop);
    // On the desktop's mode no retrace is waited for: the frame wait stays.
    if (c.desktop) {
      EXPECT_FALSE(graphics.DisplayPacesFrames());
    }
  }
  // And so does the end.
  EXPECT_FALSE(SDL_GetWindowFlags(platform::NativeWindow(window)) & SDL_WINDOW_FULLSCREEN);
  platform::DestroyMainWindow(window);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DeviceTest,
    ::testing::Values(InitCase{"Windowed", 0, 1, 0, 1, 640, 480, Ok},
                      InitCase{"AcceleratedFirst", 0, 0, 1, 1, 640, 480, Ok},
                      InitCase{"Software", 0, 0, 2, 1, 640, 480, Ok},
                      InitCase{"UnknownHardTl", 0, 0, 3, 1, 640, 480, NoSpriteDrawer},
                      InitCase{"FullScreen", 1, 0, 0, 1, 1024, 768, Ok},
                      InitCase{"FullScreen16Bit", 1, 0, 2, 0, 1024, 768, Ok},
                      InitCase{"FullScreenNo60HzMode", 1, 1, 0, 1, 1024, 768, RefreshRateRefused},
                      InitCase{"FullScreenNoSuchSize", 1, 1, 0, 1, 640, 480, Ok, true},
                      InitCase{"FullScreenNoMode", 1, 0, 0, 1, 640, 480, Ok, true},
                      InitCase{"FullScreenUnknownHardTl", 1, 0, 7, 1, 1024, 768, NoSpriteDrawer}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
