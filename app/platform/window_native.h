#pragma once
// For platform code only: the SDL window behind the game's main window.
#include <SDL.h>

#include "app/platform/window.h"

namespace platform {
SDL_Window* NativeWindow(Window* window);
}
