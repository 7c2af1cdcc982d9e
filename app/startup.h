#pragma once
#include <string>

// Start-up: config.ini, the main window, the single-instance lock, the
// graphics, input and sound objects, the music player and the game set-up.
// A failure shows its box and ends the process with status 255. Images are
// found in `imageFolder` (ending in '/'), or next to the program when empty.
void StartUp(const std::string& imageFolder = "");
