// The 16-bit back buffer of full screen with BIT 0, on every renderer SDL has
// for a real window: what the game drew reads back as 5-6-5 holds it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform/window.h"
#include "graphics/platform/render_device.h"

namespace {

// 0C0D0E in 5-6-5, widened again the way a 16-bit target reads back.
constexpr uint32_t kColour = 0xFF0C0D0E;
constexpr uint32_t kAs565 = 0xFF080C08;

TEST(RealWindowBackBuffer, SixteenBitsOnEveryRenderer) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (DISPLAY is not set)";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::vector<std::string> drivers;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0) drivers.push_back(info.name);
  }
  ASSERT_FALSE(drivers.empty());
  for (const std::string& driver : drivers) {
    SCOPED_TRACE(driver);
    platform::Window* window = platform::CreateMainWindow("Vindrel", 64, 48, false);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // Accelerated first: the default choice would give up OpenGL where Mesa
    // draws on the CPU, and this is about every renderer.
    render::Device* device = render::CreateWindowDevice(
        window, 64, 48, render::Renderer::AcceleratedFirst, false, false);
    ASSERT_NE(device, nullptr) << SDL_GetError();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(device->renderer, &info), 0);
    EXPECT_EQ(std::string(info.name), driver);
    render::Clear(device, kColour);
    EXPECT_TRUE(render::Present(device));
    const std::vector<uint32_t> pixels = render::ReadPixels(device);
    ASSERT_EQ(pixels.size(), 64u * 48u);
    EXPECT_EQ(pixels.front(), kAs565) << std::hex << pixels.front();
    EXPECT_EQ(pixels.back(), kAs565) << std::hex << pixels.back();
    render::DestroyDevice(device);
    platform::DestroyMainWindow(window);
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}

}  // namespace
