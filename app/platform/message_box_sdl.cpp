#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "app/platform/box_guard.h"
#include "app/platform/message_box.h"
#include "base/platform/window_native.h"

namespace platform {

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
  SDL_ShowSimpleMessageBox(0, caption, text, NativeWindow(owner));
}

}  // namespace platform
