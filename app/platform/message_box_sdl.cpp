#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/platform/box_guard.h"
#include "app/platform/box_locale.h"
#include "app/platform/message_box.h"
#include "base/platform/window_native.h"

namespace platform {

void ShowMessageBox(Window* owner, const BoxText& said, const BoxText& plain,
                    const std::string& explanation, bool explainInBox) {
  std::fprintf(stderr, "%s: %s -- %s\n", said.caption.c_str(), said.text.c_str(),
               explanation.c_str());
  // Without a display (the dummy and offscreen drivers of headless runs) the
  // text on stderr is all there is.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return;
  const BoxGuard guard;
  // A box that showed a stray bracket would tell the player nothing; the
  // plain text is English, and so is its explanation.
  const bool drawn = BoxLocaleDraws(said.text) && BoxLocaleDraws(said.caption);
  const BoxText& box = drawn ? said : plain;
  std::string shown = box.text;
  if ((explainInBox || !drawn) && !explanation.empty()) {
    // The explanation as a sentence of its own under the text.
    std::string sentence = explanation + ".";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    shown += "\n\n" + sentence;
  }
  SDL_ShowSimpleMessageBox(0, box.caption.c_str(), shown.c_str(), NativeWindow(owner));
}

}  // namespace platform
