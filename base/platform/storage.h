#pragma once

namespace platform {

// Called after every file the game saves: makes the folder's files last
// beyond the program. On the desktop the file system keeps them as they are
// written; in a browser the folder lives in the page's memory and goes back
// to the browser's storage (IndexedDB), which keeps it across reloads.
void KeepSavedFiles();

// True once after the folder took files that another game saved into the
// same storage: in a browser, another tab of the page. Never on the desktop,
// where one game at a time holds the folder (the single-instance lock).
bool SavedElsewhere();

}  // namespace platform
