#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/platform/box_guard.h"
#include "app/platform/message_box.h"
#include "base/platform/window_native.h"

namespace platform {

void ShowMessageBox(Window* owner, const char* text, const char* caption,
                    const std::string& explanation, bool explainInBox) {
  std::fprintf(stderr, "%s: %s -- %s\n", caption, text, explanation.c_str());
  // Without a display (the dummy and offscreen drivers of headless runs) the
  // text on stderr is all there is.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return;
  const BoxGuard guard;
  std::string shown = text;
  if (explainInBox && !explanation.empty()) {
    // The explanation as a sentence of its own under the text.
    std::string sentence = explanation + ".";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    shown += "\n\n" + sentence;
  }
  SDL_ShowSimpleMessageBox(0, caption, shown.c_str(), NativeWindow(owner));
}

}  // namespace platform
