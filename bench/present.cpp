// The cost of presenting the 640 x 480 picture: in a window of its size, in a
// window twice as large, and over 1920 x 1080 in both full-screen looks (sharp,
// and whole factors only), each on the software, the default and the OpenGL
// renderer,
// beside a plain unscaled present of the same picture made straight through SDL
// on the same renderer in the same run (the anchor).
//
//   Xvfb :93 -screen 0 1920x1080x24 -nolisten tcp -noreset &
//   DISPLAY=:93 build/bench/bench_present [rounds] [presents per round]
//
// The full screen is a borderless 1920 x 1080 window: the same pixels as the
// desktop full screen, without a window manager in the way. Every round runs
// every case once, in turn, so that the load of a shared machine falls on all
// of them alike; the figures are the min, median and max of the rounds' means.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform/window.h"
#include "graphics/platform/render_device.h"
#include "tests/support/whole_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Target {
  const char* name;
  int width, height;
  render::Look look;
};

constexpr Target kTargets[] = {
    {"1x window", kWidth, kHeight, render::Look::Sharp},
    {"2x window", 2 * kWidth, 2 * kHeight, render::Look::Sharp},
    {"1920x1080 sharp", 1920, 1080, render::Look::Sharp},
    {"1920x1080 whole", 1920, 1080, render::Look::Whole},
};

struct Case {
  std::string name;
  render::Device* device;
  render::Look look;
  bool plain;  // the anchor: straight through SDL, unscaled
  std::vector<double> roundMeans;
};

// The anchor: the back buffer copied 1:1 to the window and presented.
bool PlainPresent(render::Device* device) {
  SDL_Renderer* renderer = device->renderer;
  const SDL_Rect area{0, 0, device->width, device->height};
  // The back buffer is the target SDL draws into, or on the software renderer
  // a texture of the game's own pixels.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  bool shown = SDL_SetRenderTarget(renderer, nullptr) == 0;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  shown = shown && SDL_RenderClear(renderer) == 0 &&
          SDL_RenderCopy(renderer, device->backBuffer, &area, &area) == 0;
  if (shown) SDL_RenderPresent(renderer);
  return SDL_SetRenderTarget(renderer, target) == 0 && shown;
}

// A picture with detail everywhere, so that no step can skip flat areas.
void DrawPicture(render::Device* device) {
  std::vector<uint32_t> texels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      texels[static_cast<size_t>(y) * kWidth + x] =
          0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 |
          static_cast<uint32_t>((y * 5) & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
  DrawWholePicture(device, kWidth, kHeight, texels);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
  const int presents = argc > 2 ? std::atoi(argv[2]) : 100;
  if (!std::getenv("DISPLAY")) {
    std::puts("no X display (DISPLAY is not set): the present needs a real window");
    return 0;
  }
  struct Renderer {
    const char* name;
    render::Renderer kind;
  };
  // Where OpenGL draws on the CPU the default renderer is the software one
  // too; HARD_TL 1 keeps OpenGL whatever draws it.
  const Renderer renderers[] = {{"software", render::Renderer::Software},
                                {"default", render::Renderer::Default},
                                {"opengl", render::Renderer::AcceleratedFirst}};
  std::vector<platform::Window*> windows;
  std::vector<Case> cases;
  for (const Renderer& renderer : renderers) {
    render::Device* full = nullptr;
    for (const Target& target : kTargets) {
      // The two looks of the full screen share one window and device.
      render::Device* device = target.width == 1920 ? full : nullptr;
      if (!device) {
        platform::Window* window =
            platform::CreateMainWindow("bench", target.width, target.height, true);
        device =
            window ? render::CreateWindowDevice(window, kWidth, kHeight, renderer.kind, false, true)
                   : nullptr;
        if (!device) {
          std::fprintf(stderr, "no %s device for %dx%d: %s\n", renderer.name, target.width,
                       target.height, SDL_GetError());
          return 1;
        }
        windows.push_back(window);
        DrawPicture(device);
        if (target.width == 1920) full = device;
      }
      if (target.width == kWidth)
        cases.push_back({std::string(renderer.name) + " plain", device, target.look, true, {}});
      cases.push_back(
          {std::string(renderer.name) + " " + target.name, device, target.look, false, {}});
    }
  }

  for (int round = 0; round < rounds; ++round) {
    for (Case& c : cases) {
      render::SetLook(c.device, c.look);
      c.plain ? PlainPresent(c.device) : render::Present(c.device);  // warm
      SDL_PumpEvents();
      const auto start = Clock::now();
      for (int i = 0; i < presents; ++i)
        c.plain ? PlainPresent(c.device) : render::Present(c.device);
      render::ReadPixels(c.device);  // waits for whatever is still queued
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      c.roundMeans.push_back(ms / presents);
    }
  }

  std::printf(
      "%d rounds of %d presents; ms per present (min / median / max), and the median "
      "against the plain unscaled present of the same renderer\n",
      rounds, presents);
  double anchor = 0;
  for (const Case& c : cases) {
    const double median = Median(c.roundMeans);
    if (c.plain) anchor = median;
    const auto [least, most] = std::minmax_element(c.roundMeans.begin(), c.roundMeans.end());
    std::printf("%-28s %7.3f / %7.3f / %7.3f ms   %5.2fx   %+7.3f ms\n", c.name.c_str(), *least,
                median, *most, median / anchor, median - anchor);
  }
  for (Case& c : cases) {
    if (c.device) render::DestroyDevice(c.device);
    for (Case& other : cases)
      if (other.device == c.device && &other != &c) other.device = nullptr;
    c.device = nullptr;
  }
  for (platform::Window* window : windows) platform::DestroyMainWindow(window);
  return 0;
}
