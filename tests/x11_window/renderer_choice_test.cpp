// The default renderer's choice in a real X window: what it reads from the X
// server, and that it makes no OpenGL context where no GPU can be.
#include <SDL.h>
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "base/platform/window.h"
#include "base/platform/window_native.h"
#include "graphics/platform/render_device.h"
#include "graphics/platform/renderer_choice.h"

namespace {

// The X server's DRI3, DRI2 or NV-GLX, asked one by one on a connection of
// our own.
bool ServerOffersDri() {
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return false;
  int opcode = 0, event = 0, error = 0;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    if (XQueryExtension(display.get(), name, &opcode, &event, &error)) return true;
  }
  return false;
}

class RealWindowRendererChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (DISPLAY is not set)";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    window_ = platform::CreateMainWindow("Vindrel", 64, 48, false);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    render::DestroyDevice(device_);
    if (window_) platform::DestroyMainWindow(window_);
  }

  platform::Window* window_ = nullptr;
  render::Device* device_ = nullptr;
};

TEST_F(RealWindowRendererChoice, ReadsTheXServersExtensions) {
  const render::GpuSignals signals = render::ReadGpuSignals(platform::NativeWindow(window_));
  EXPECT_TRUE(signals.x11);
  EXPECT_EQ(signals.serverDri, ServerOffersDri());
}

TEST_F(RealWindowRendererChoice, DefaultMakesNoOpenGlContextWhereNoGpuCanBe) {
  const std::string reason =
      render::CertainlySoftware(render::ReadGpuSignals(platform::NativeWindow(window_)));
  if (reason.empty()) GTEST_SKIP() << "a GPU may be here: the default renderer asks OpenGL";
  device_ = render::CreateWindowDevice(window_, 64, 48, render::Renderer::Default, false, true);
  ASSERT_NE(device_, nullptr) << SDL_GetError();
  EXPECT_TRUE(render::DrawsInSoftware(device_));
  // A context once made leaves Mesa's driver and LLVM mapped for good.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
    EXPECT_EQ(line.find("libLLVM"), std::string::npos) << line;
  }
}

TEST_F(RealWindowRendererChoice, OpenGlWithoutDriOnTheServerIsSeenToDrawOnTheCpu) {
  // Without DRI3 or DRI2 (Xvfb) Mesa can only draw on the CPU; this is the
  // renderer string the default renderer reads where a GPU may be.
  if (ServerOffersDri()) GTEST_SKIP() << "the X server may hand a GPU over";
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  device_ =
      render::CreateWindowDevice(window_, 64, 48, render::Renderer::AcceleratedFirst, false, true);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  ASSERT_NE(device_, nullptr) << SDL_GetError();
  const char* rasteriser = render::CpuRasteriser(device_->renderer);
  ASSERT_NE(rasteriser, nullptr) << render::OpenGlRenderer();
  EXPECT_NE(std::string(rasteriser), "");
}

}  // namespace
