// The software renderer in a real X window: shown 1:1 its picture is the
// window's own surface, and when SDL remakes that surface (the window scale
// changes) the picture follows it, so what the window shows is what was drawn.
#include <SDL.h>
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "base/platform/window.h"
#include "base/platform/window_native.h"
#include "graphics/platform/render_device.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kMarkX = 5;
constexpr int kMarkY = 7;
constexpr uint32_t kMark = 0xFFFFFFFF;

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, as the X server holds the window
};

Shot WindowShot(SDL_Window* window) {
  Shot shot;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return shot;
  SDL_GetWindowSizeInPixels(window, &shot.width, &shot.height);
  // On SDL's own connection, so every present before it has reached the server.
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, shot.width,
                            shot.height, AllPlanes, ZPixmap);
  if (!image) return Shot{};
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      shot.rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
  XDestroyImage(image);
  return shot;
}

bool WaitForSize(SDL_Window* window, int width, int height) {
  for (int i = 0; i < 500; ++i) {
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w == width && h == height) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A frame as the game shows one: a present that fails resets the device, and
// the next frame is drawn on the rebuilt one.
bool ShowFrame(render::Device* device, uint32_t colour) {
  for (int frame = 0; frame < 2; ++frame) {
    render::Clear(device, colour);
    render::DrawLine(device, kMarkX, kMarkY, kMarkX + 1, kMarkY, kMark);
    if (render::Present(device)) return true;
    if (!render::Reset(device)) return false;
  }
  return false;
}

TEST(RealWindowPicture, FollowsTheWindowSurfaceAcrossScaleChanges) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (DISPLAY is not set)";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  platform::Window* window = platform::CreateMainWindow("Vindrel", kWidth, kHeight, false);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Window* native = platform::NativeWindow(window);
  render::Device* device =
      render::CreateWindowDevice(window, kWidth, kHeight, render::Renderer::Software, false, true);
  ASSERT_NE(device, nullptr) << SDL_GetError();
  const struct {
    int scale;
    uint32_t colour;
  } steps[] = {{1, 0xFF2040A0}, {2, 0xFF10C060}, {1, 0xFFA03010}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.scale);
    platform::SetWindowScale(window, step.scale);
    ASSERT_TRUE(WaitForSize(native, kWidth * step.scale, kHeight * step.scale));
    ASSERT_TRUE(ShowFrame(device, step.colour));
    EXPECT_EQ(device->windowPicture != nullptr, step.scale == 1);
    const Shot shot = WindowShot(native);
    ASSERT_EQ(shot.rgb.size(), static_cast<size_t>(kWidth * kHeight * step.scale * step.scale));
    int wrong = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const bool mark = x / step.scale == kMarkX && y / step.scale == kMarkY;
        wrong += shot.rgb[static_cast<size_t>(y) * shot.width + x] !=
                 ((mark ? kMark : step.colour) & 0xFFFFFFu);
      }
    EXPECT_EQ(wrong, 0);
  }
  render::DestroyDevice(device);
  platform::DestroyMainWindow(window);
}

}  // namespace
