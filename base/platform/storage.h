#pragma once

namespace platform {

// Called after every file the game saves: makes the folder's files last
// beyond the program. On the desktop the file system keeps them as they are
// written; in a browser the folder lives in the page's memory and goes back
// to the browser's storage (IndexedDB), which keeps it across reloads.
void KeepSavedFiles();

}  // namespace platform
