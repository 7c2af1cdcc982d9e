#pragma once
// For platform code only: the SDL window behind the game's main window.
#include <SDL.h>

#include "base/platform/window.h"

namespace platform {
SDL_Window* NativeWindow(Window* window);

// Notices when another program destroys `window` under us, so that the
// requests that then fail end the game normally instead of killing it.
void WatchForForeignDestroy(SDL_Window* window);
// Before the game destroys the window itself.
void ForgetWatchedWindow();
bool DestroyedElsewhere();
}  // namespace platform
