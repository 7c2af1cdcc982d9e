#include <SDL_syswm.h>

#include "base/platform/window_native.h"

// Another X client may destroy the game window (xdotool windowclose, a
// desktop's "force close"). The next request that names it then fails with
// BadDrawable or BadWindow, and Xlib's default handler ends the program with
// status 1. For the game that is the window going away: a normal end.
namespace platform {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
SDL_Window* watched = nullptr;
XID watchedId = 0;  // kept after the window is gone: errors about it may come late
bool destroyed = false;
int (*previousHandler)(Display*, XErrorEvent*) = nullptr;

// The X window behind the SDL window; it changes when an OpenGL renderer makes
// SDL recreate it.
XID CurrentXWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

void RefreshId() {
  if (const XID id = CurrentXWindow(watched)) watchedId = id;
}

int OnXError(Display* display, XErrorEvent* error) {
  RefreshId();
  if (watchedId != 0 && error->resourceid == watchedId) {
    destroyed = true;
    return 0;
  }
  return previousHandler ? previousHandler(display, error) : 0;
}
#endif

}  // namespace

void WatchForForeignDestroy(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (CurrentXWindow(window) == 0) return;
  watched = window;
  RefreshId();
  destroyed = false;
  // Installed after SDL's own handler, which restores the desktop mode on a
  // fatal error, so every other error still goes through it.
  int (*installed)(Display*, XErrorEvent*) = XSetErrorHandler(OnXError);
  if (installed != OnXError) previousHandler = installed;
#else
  (void)window;
#endif
}

void ForgetWatchedWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
  RefreshId();
  watched = nullptr;
#endif
}

bool DestroyedElsewhere() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return destroyed;
#else
  return false;
#endif
}

}  // namespace platform
