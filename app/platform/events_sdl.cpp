#include <SDL.h>

#include "app/platform/events.h"
#include "base/platform/window_native.h"

namespace platform {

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

}  // namespace platform
