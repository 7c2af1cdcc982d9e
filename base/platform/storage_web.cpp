#include <emscripten.h>

#include "base/platform/storage.h"

namespace platform {

// The page writes the folder back (web/page.js); the game goes on meanwhile.
void KeepSavedFiles() {
  EM_ASM({ vindrelPage.syncSaved(); });
}

}  // namespace platform
