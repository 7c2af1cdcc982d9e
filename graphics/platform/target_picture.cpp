#include <SDL.h>

#include "graphics/platform/render_device.h"

// The device of every renderer but the software one: SDL draws into a target
// texture that is the back buffer, and the present copies it to the window.
namespace render {
namespace {

// The back buffer SDL draws into on a renderer other than the software one.
SDL_Texture* MakeBackBuffer(Device* device) {
  // Direct3D's back buffers have no alpha: X8R8G8B8, or R5G6B5 for 16-bit.
  SDL_Texture* back = nullptr;
  if (!device->highColour)
    back = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_TARGET,
                             device->width, device->height);
  if (!back)
    back = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                             device->width, device->height);
  if (back) SDL_SetTextureScaleMode(back, SDL_ScaleModeNearest);
  return back;
}

// Whether a 16-bit back buffer really holds 16 bits: SDL's OpenGL renderers
// take an RGB565 target and back it with 32, so a colour reads back unchanged.
bool Holds32Bits(Device* device) {
  const SDL_Color probe = ColourOf(0xFF0C0D0E);
  SDL_SetRenderDrawColor(device->renderer, probe.r, probe.g, probe.b, probe.a);
  SDL_RenderClear(device->renderer);
  uint32_t read = 0;
  const SDL_Rect first{0, 0, 1, 1};
  const bool held =
      SDL_RenderReadPixels(device->renderer, &first, SDL_PIXELFORMAT_ARGB8888, &read, 4) == 0 &&
      read == 0xFF0C0D0Eu;
  SDL_SetRenderDrawColor(device->renderer, 0, 0, 0, 255);
  SDL_RenderClear(device->renderer);
  return held;
}

}  // namespace

bool BuildTargetPicture(Device* device) {
  device->drawing = device->renderer;
  device->backBuffer = MakeBackBuffer(device);
  if (!device->backBuffer || SDL_SetRenderTarget(device->renderer, device->backBuffer) != 0)
    return false;
  device->reduceTo565 = !device->highColour && Holds32Bits(device);
  SDL_SetTextureBlendMode(device->backBuffer, SDL_BLENDMODE_NONE);
  return true;
}

// The picture as a 16-bit back buffer holds it, read down to 5-6-5 and
// written back.
void ReduceTo565(Device* device) {
  device->reduced.resize(static_cast<size_t>(device->width) * device->height);
  if (SDL_RenderReadPixels(device->renderer, nullptr, SDL_PIXELFORMAT_RGB565,
                           device->reduced.data(), device->width * 2) == 0)
    SDL_UpdateTexture(device->backBuffer, nullptr, device->reduced.data(), device->width * 2);
}

}  // namespace render
