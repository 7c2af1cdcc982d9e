#include <emscripten.h>

#include "base/platform/storage.h"

namespace platform {

// The page writes the folder back (web/page.js); the game goes on meanwhile.
void KeepSavedFiles() {
  EM_ASM({ vindrelPage.syncSaved(); });
}

// The page loads what another tab saved as it hears of it (web/page.js).
bool SavedElsewhere() {
  return EM_ASM_INT({ return vindrelPage.takeSavedElsewhere(); }) != 0;
}

}  // namespace platform
