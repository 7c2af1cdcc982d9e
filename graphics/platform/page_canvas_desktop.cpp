#include "graphics/platform/page_canvas.h"

namespace render {

// A desktop window is sized by the window's own code and the player.
void FollowPageSize(SDL_Window*) {}

bool PictureMayBeWindowSurface() { return true; }

}  // namespace render
