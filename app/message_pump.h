#pragma once

// Dispatches one waiting window message; false when none was waiting.
bool PumpMessage();
// Alt+Enter's switch between the window and full screen.
void ToggleFullScreen();
