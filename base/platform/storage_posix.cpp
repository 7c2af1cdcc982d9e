#include "base/platform/storage.h"

namespace platform {

// A renamed file is on the disk already: there is nothing more to keep.
void KeepSavedFiles() {}

bool SavedElsewhere() { return false; }

}  // namespace platform
