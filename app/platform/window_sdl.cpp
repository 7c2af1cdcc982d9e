#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/platform/box_guard.h"
#include "app/platform/window_native.h"

namespace platform {

struct Window {
  SDL_Window* native;
};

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

Window* CreateMainWindow(const char* caption, int width, int height, bool fullScreen) {
  if (!OpenVideo()) return nullptr;
  if (width < 1 || height < 1) {
    SDL_SetError("a window of %d x %d pixels cannot be made", width, height);
    return nullptr;
  }
  // The size is the client area; in full screen there is no frame to allow for.
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (fullScreen) flags |= SDL_WINDOW_BORDERLESS;
  SDL_Window* native = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width, height, flags);
  if (!native) return nullptr;
  WatchForForeignDestroy(native);
  return new Window{native};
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
      event.kind = native.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      event.key = KeyOf(native.key.keysym.sym);
      break;
    default:
      break;
  }
  return true;
}

void ShowMessageBox(Window* owner, const char* text, const char* caption,
                    const std::string& explanation) {
  std::fprintf(stderr, "%s: %s -- %s\n", caption, text, explanation.c_str());
  // Without a display (the dummy and offscreen drivers of headless runs) the
  // text on stderr is all there is.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return;
  const BoxGuard guard;
  SDL_ShowSimpleMessageBox(0, caption, text, owner ? owner->native : nullptr);
}

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool DetachInputMethod() {
  const bool wasActive = SDL_IsTextInputActive();
  SDL_StopTextInput();
  return wasActive;
}

void AttachInputMethod() { SDL_StartTextInput(); }

}  // namespace platform
