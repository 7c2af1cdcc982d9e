#include <emscripten.h>

#include <cstdio>

#include "app/platform/message_box.h"

namespace platform {

// The page shows the caption and the text where the game would be, with the
// explanation under them; the program stops after it, so the notice stays.
// The page draws every text, so `plain` is never needed.
void ShowMessageBox(Window*, const BoxText& said, const BoxText& /*plain*/,
                    const std::string& explanation, bool /*explainInBox*/) {
  std::fprintf(stderr, "%s: %s -- %s\n", said.caption.c_str(), said.text.c_str(),
               explanation.c_str());
  EM_ASM({ vindrelPage.showNotice(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
         said.caption.c_str(), said.text.c_str(), explanation.c_str());
}

}  // namespace platform
