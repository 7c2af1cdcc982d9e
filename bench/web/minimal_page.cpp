// The anchor of the browser benchmarks: the least an SDL page can do, built
// the same way as the game's page (the same emcc, SDL and link options). It
// opens a 640 x 480 window with a renderer, and in every animation frame
// clears it and presents.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;

void Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        640, 480, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return 1;
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
