#pragma once
// The page's canvas, where the game runs in a browser.
#include <SDL.h>

namespace render {

// The page sizes the canvas that shows `window` to fit itself, by the
// desktop's rule: the window takes the largest whole multiple of the picture
// that fits in the screen's own pixels, and the page scales it smoothly for
// the rest. Nothing outside a browser, whose window has a size of its own.
void FollowPageSize(SDL_Window* window);
// Whether the software renderer's picture may be the window's own surface. A
// page's canvas is shown as before, through a picture of its own.
bool PictureMayBeWindowSurface();

}  // namespace render
