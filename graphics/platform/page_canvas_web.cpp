#include <emscripten.h>
#include <emscripten/html5.h>

#include "graphics/platform/page_canvas.h"

namespace render {
namespace {

SDL_Window* followed = nullptr;

}  // namespace

void FollowPageSize(SDL_Window* window) {
  followed = window;
  // page.js, run ahead of the program, makes vindrelPage.
  EM_ASM({
    if (vindrelPage.onCanvasReady) vindrelPage.onCanvasReady();
  });
}

bool PictureMayBeWindowSurface() { return false; }

}  // namespace render

// The page's fit: width x height in the screen's own pixels. SDL makes the
// canvas that many points times the screen's pixel ratio, but its software
// renderer fills only width x height of it, so the canvas keeps the window's
// size in pixels and the page sets its size on the screen. A window in SDL's
// own full screen is sized by SDL.
extern "C" EMSCRIPTEN_KEEPALIVE void vindrel_size_canvas(int width, int height) {
  if (!render::followed || width < 1 || height < 1) return;
  if ((SDL_GetWindowFlags(render::followed) & SDL_WINDOW_FULLSCREEN) != 0) return;
  SDL_SetWindowSize(render::followed, width, height);
  emscripten_set_canvas_element_size("#canvas", width, height);
}
