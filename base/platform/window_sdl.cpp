#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/platform/window_factor.h"
#include "base/platform/window_native.h"

namespace platform {

struct Window {
  SDL_Window* native;
  int width, height;          // of the picture
  int scale;                  // WindowScale as asked
  bool framed;                // false for the borderless window made for full screen
  bool toldTooLarge = false;  // that WindowScale was cut to the desktop, on stderr once
};

namespace {

// X11 takes no window wider or taller than this.
constexpr int64_t kLargestWindow = 32767;
constexpr int kFrameWaitMs = 250;

// The largest whole multiple of the picture whose window, frame included,
// fits the usable area of the desktop the window is on; 0 when that area is
// not known.
int FitOnDesktop(const Window& window, SDL_Rect& usable) {
  const int display = SDL_GetWindowDisplayIndex(window.native);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 0;
  // The frame is known once the window manager has framed the window and
  // its word of it has come in; without a window manager it stays 0.
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int waited = 0; waited <= kFrameWaitMs; waited += 10) {
    SDL_GetWindowBordersSize(window.native, &top, &left, &bottom, &right);
    if (top != 0 || left != 0 || bottom != 0 || right != 0) break;
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  return LargestFittingFactor(window.width, window.height, std::max(1, usable.w - left - right),
                              std::max(1, usable.h - top - bottom));
}

// The whole multiple of the picture that the client area is, said once on
// stderr where it is less than WindowScale asked.
int FactorOnDesktop(Window& window) {
  if (window.scale == 1 || window.scale < 0) return 1;
  SDL_Rect usable{};
  const int factor = WindowFactor(window.scale, FitOnDesktop(window, usable));
  if (window.scale > factor && !window.toldTooLarge) {
    window.toldTooLarge = true;
    std::fprintf(stderr,
                 "vindrel: WindowScale=%d makes a window of %lld x %lld, larger than the %d x %d "
                 "the desktop has for it; the window takes WindowScale=%d, the largest that fits\n",
                 window.scale, static_cast<long long>(window.width) * window.scale,
                 static_cast<long long>(window.height) * window.scale, usable.w, usable.h, factor);
  }
  return factor;
}

// The client area at the window's factor, centred on its desktop so that a
// window grown after it was placed still fits.
void ApplyWindowFactor(Window& window) {
  const int factor = FactorOnDesktop(window);
  int width = 0, height = 0;
  SDL_GetWindowSize(window.native, &width, &height);
  if (width == window.width * factor && height == window.height * factor) return;
  SDL_SetWindowSize(window.native, window.width * factor, window.height * factor);
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window.native));
  SDL_SetWindowPosition(window.native, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

}  // namespace

SDL_Window* NativeWindow(Window* window) { return window ? window->native : nullptr; }

bool OpenVideo() {
  // Left to itself, SDL falls back to its off-screen driver when no display
  // answers, and the game runs where nobody can see it.
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (!named || !*named) {
    std::string drivers;
    for (int i = 0, n = SDL_GetNumVideoDrivers(); i < n; ++i) {
      const char* driver = SDL_GetVideoDriver(i);
      if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) continue;
      if (!drivers.empty()) drivers += ',';
      drivers += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

std::string VideoError() { return SDL_GetError(); }

void CloseVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER); }

WindowSize MainWindowSize(int width, int height, bool fullScreen, int scale) {
  // In full screen there is no frame to allow for, and the full-screen step
  // gives the size. A window opens on the first desktop; its frame is not
  // known before it is made, so FitWindowToDesktop may take it smaller yet.
  // 0 starts at the picture's size and grows there, once the window manager
  // has placed it.
  long long factor = 1;
  if (!fullScreen && scale > 1) {
    SDL_Rect usable{};
    const int fits = SDL_GetDisplayUsableBounds(0, &usable) == 0
                         ? LargestFittingFactor(width, height, usable.w, usable.h)
                         : 0;
    factor = WindowFactor(scale, fits);
  }
  return {width * factor, height * factor};
}

Window* CreateMainWindow(const char* caption, int width, int height, bool fullScreen, int scale) {
  if (!OpenVideo()) return nullptr;
  if (width < 1 || height < 1) {
    SDL_SetError("a window of %d x %d pixels cannot be made", width, height);
    return nullptr;
  }
  // A high-DPI drawable lets the picture be scaled to the screen's own pixels.
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullScreen) flags |= SDL_WINDOW_BORDERLESS;
  const WindowSize client = MainWindowSize(width, height, fullScreen, scale);
  if (client.width > kLargestWindow || client.height > kLargestWindow) {
    SDL_SetError("a window of %lld x %lld pixels cannot be made", client.width, client.height);
    return nullptr;
  }
  SDL_Window* native = SDL_CreateWindow(
      caption, SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
      static_cast<int>(client.width), static_cast<int>(client.height), flags);
  if (!native) return nullptr;
  WatchForForeignDestroy(native);
  return new Window{native, width, height, scale, !fullScreen};
}

void FitWindowToDesktop(Window* window) {
  if (window && window->framed && window->scale != 1) ApplyWindowFactor(*window);
}

void SetWindowScale(Window* window, int scale) {
  if (!window) return;
  window->scale = scale;
  window->toldTooLarge = false;
  if (window->framed) ApplyWindowFactor(*window);
}

void SetWindowIcon(Window* window, int width, int height, const std::vector<uint32_t>& argb) {
  if (!window || width <= 0 || height <= 0 ||
      argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return;
  // SDL copies the texels; the surface only lends them for the call.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window->native, icon);
  SDL_FreeSurface(icon);
}

void ShowFramedWindow(Window* window) {
  if (!window || window->framed) return;
  window->framed = true;
  SDL_SetWindowBordered(window->native, SDL_TRUE);
  ApplyWindowFactor(*window);
}

void DestroyMainWindow(Window* window) {
  if (!window) return;
  ForgetWatchedWindow();
  SDL_DestroyWindow(window->native);
  delete window;
}

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool DetachInputMethod() {
  const bool wasActive = SDL_IsTextInputActive();
  SDL_StopTextInput();
  return wasActive;
}

void AttachInputMethod() { SDL_StartTextInput(); }

}  // namespace platform
