#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/platform/window_native.h"

namespace platform {

struct Window {
  SDL_Window* native;
  int width, height;  // of the picture
  int scale;          // WindowScale as asked
  bool framed;        // false for the borderless window made for full screen
};

namespace {

// X11 takes no window wider or taller than this.
constexpr int64_t kLargestWindow = 32767;
constexpr int kFrameWaitMs = 250;

// The whole multiple of the picture that the client area is: `scale`, or for
// 0 the largest whose window, frame included, fits the usable area of the
// desktop the window is on.
int WindowFactor(const Window& window) {
  if (window.scale != 0) return std::max(1, window.scale);
  const int display = SDL_GetWindowDisplayIndex(window.native);
  SDL_Rect usable;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  // The frame is known once the window manager has framed the window and
  // its word of it has come in; without a window manager it stays 0.
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int waited = 0; waited <= kFrameWaitMs; waited += 10) {
    SDL_GetWindowBordersSize(window.native, &top, &left, &bottom, &right);
    if (top != 0 || left != 0 || bottom != 0 || right != 0) break;
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  return std::max(1, std::min((usable.w - left - right) / window.width,
                              (usable.h - top - bottom) / window.height));
}

// The client area at the window's factor, centred on its desktop so that a
// window grown after it was placed still fits.
void ApplyWindowFactor(const Window& window) {
  const int factor = WindowFactor(window);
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

Window* CreateMainWindow(const char* caption, int width, int height, bool fullScreen, int scale) {
  if (!OpenVideo()) return nullptr;
  if (width < 1 || height < 1) {
    SDL_SetError("a window of %d x %d pixels cannot be made", width, height);
    return nullptr;
  }
  // The size is the client area; in full screen there is no frame to allow
  // for, and the full-screen step gives the size. A high-DPI drawable lets
  // the picture be scaled to the screen's own pixels.
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullScreen) flags |= SDL_WINDOW_BORDERLESS;
  const long long factor = fullScreen ? 1 : std::max(1, scale);
  const long long clientWidth = width * factor, clientHeight = height * factor;
  if (clientWidth > kLargestWindow || clientHeight > kLargestWindow) {
    SDL_SetError("a window of %lld x %lld pixels cannot be made", clientWidth, clientHeight);
    return nullptr;
  }
  SDL_Window* native =
      SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                       static_cast<int>(clientWidth), static_cast<int>(clientHeight), flags);
  if (!native) return nullptr;
  WatchForForeignDestroy(native);
  return new Window{native, width, height, scale, !fullScreen};
}

void FitWindowToDesktop(Window* window) {
  if (window && window->framed && window->scale == 0) ApplyWindowFactor(*window);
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

namespace {

// By the key's symbol, which follows the keyboard layout: Z is the key
// labelled Z, wherever the layout puts it.
Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_z:
      return Key::Z;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_x:
      return Key::X;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_F4:
      return Key::F4;
    case SDLK_F9:
      return Key::F9;
    default:
      return Key::Count;
  }
}

bool IsFullScreenToggle(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_F11) return true;
  return (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
         (key.mod & KMOD_ALT) != 0;
}

}  // namespace

bool PollEvent(Event& event) {
  event = Event{};
  if (DestroyedElsewhere()) {
    event.kind = EventKind::Quit;
    return true;
  }
  SDL_Event native;
  if (!SDL_PollEvent(&native)) return false;
  switch (native.type) {
    case SDL_QUIT:
      event.kind = EventKind::Quit;
      break;
    case SDL_WINDOWEVENT:
      if (native.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) event.kind = EventKind::FocusGained;
      if (native.window.event == SDL_WINDOWEVENT_FOCUS_LOST) event.kind = EventKind::FocusLost;
      if (native.window.event == SDL_WINDOWEVENT_CLOSE) event.kind = EventKind::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat says nothing new: the key is held either way.
      if (native.key.repeat) break;
      // Alt+Enter and F11 belong to the window, not to the game: Return with
      // Alt held never reaches the game as a jump. A release always does, or a
      // Return pressed alone and let go while Alt is held would stay held.
      if (native.type == SDL_KEYDOWN && IsFullScreenToggle(native.key.keysym)) {
        event.kind = EventKind::ToggleFullScreen;
        break;
      }
      event.kind = native.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      event.key = KeyOf(native.key.keysym.sym);
      break;
    default:
      break;
  }
  return true;
}

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool DetachInputMethod() {
  const bool wasActive = SDL_IsTextInputActive();
  SDL_StopTextInput();
  return wasActive;
}

void AttachInputMethod() { SDL_StartTextInput(); }

}  // namespace platform
