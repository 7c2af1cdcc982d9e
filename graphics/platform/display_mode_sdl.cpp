/*
 * Finds a display mode of the exact size asked for and puts the window into it. Both entry points
 * look up the display the window is on and search its modes with FindMode; entering gives up
 * unless one matches.
 */
#include <SDL.h>

#include "base/platform/window_native.h"
#include "graphics/platform/display_mode.h"
#include "graphics/platform/render.h"

namespace render {

namespace {

// A mode of exactly width x height (and refreshRate when nonzero), of the
// wanted depth when the display has one, else of any depth.
bool FindMode(int display, int width, int height, int refreshRate, bool highColour,
              SDL_DisplayMode& found) {
  const int bits = highColour ? 24 : 16;
  bool any = false;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w != width || mode.h != height) continue;
    if (refreshRate != 0 && mode.refresh_rate != refreshRate) continue;
    // The first match stands in until one of the wanted depth replaces it: depths 16, 24, 24 with
    // 24 wanted end on the third.
    if (!any || static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits) found = mode;
    any = true;
  }
  return any;
}

}  // namespace

bool EnterFullScreen(platform::Window* window, int width, int height, int refreshRate,
                     bool highColour) {
  SDL_Window* native = platform::NativeWindow(window);
  if (!native) return false;
  const int display = SDL_GetWindowDisplayIndex(native);
  SDL_DisplayMode mode;
  if (display < 0 || !FindMode(display, width, height, refreshRate, highColour, mode)) return false;
  // The mode goes first, since SDL switches to the window's stored mode on entering full screen.
  if (SDL_SetWindowDisplayMode(native, &mode) != 0 ||
      SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN) != 0) {
    LeaveFullScreen(window);
    return false;
  }
  return true;
}

bool DisplayHasMode(platform::Window* window, int width, int height) {
  SDL_Window* native = platform::NativeWindow(window);
  const int display = native ? SDL_GetWindowDisplayIndex(native) : -1;
  SDL_DisplayMode mode;
  // The depth only sets a preference among matches, so true here does not narrow the answer.
  return display >= 0 && FindMode(display, width, height, 0, true, mode);
}

}  // namespace render
