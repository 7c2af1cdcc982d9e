#pragma once
#include <string>

// Start-up: config.ini, the main window, the single-instance lock, the
// graphics, input and sound objects, the music player and the game set-up.
// A failure shows its box and ends the process with status 255. Images are
// found in `imageFolder` (ending in '/'), or next to the program when empty.
void StartUp(const std::string& imageFolder = "");
// Dispatches one waiting window message; false when none was waiting.
bool PumpMessage();
// Releases the long-lived objects in their order.
void ShutDown();

namespace replay {
struct Recording;
}

// The whole life of the program: start-up, the message loop, shutdown.
// Returns the exit code of a normal end. With a replay, the program skips the
// logo and the title, plays it and ends after it.
int RunGame(const replay::Recording* replay = nullptr);
