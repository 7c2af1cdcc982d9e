#include <SDL.h>

#include "graphics/platform/render_device.h"

// The software renderer's device. The picture the game draws into is the
// pixels of SDL's streaming texture that shows it, kept locked open between
// presents: the own drawer writes them directly, and one of SDL's software
// renderers draws into the same pixels for what the own drawer leaves to
// SDL. Its queue is flushed before the own drawer takes the pixels, and the
// texture is unlocked only for the present.
namespace render {

// SDL's software renderer keeps a streaming texture's pixels in one place for
// its life, so each lock gives the same ones back.
bool BuildPicture(Device* device) {
  device->backBuffer =
      SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                        device->width, device->height);
  void* pixels = nullptr;
  int pitch = 0;
  Uint32 format = 0;
  if (!device->backBuffer ||
      SDL_QueryTexture(device->backBuffer, &format, nullptr, nullptr, nullptr) != 0 ||
      format != SDL_PIXELFORMAT_RGB888 ||
      SDL_LockTexture(device->backBuffer, nullptr, &pixels, &pitch) != 0 || pitch % 4 != 0)
    return false;
  SDL_SetTextureScaleMode(device->backBuffer, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(device->backBuffer, SDL_BLENDMODE_NONE);
  device->pictureSurface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, device->width, device->height,
                                                              32, pitch, SDL_PIXELFORMAT_RGB888);
  device->drawing =
      device->pictureSurface ? SDL_CreateSoftwareRenderer(device->pictureSurface) : nullptr;
  if (!device->drawing) return false;
  Picture& picture = device->picture;
  picture.pixels = static_cast<uint32_t*>(pixels);
  picture.width = device->width;
  picture.height = device->height;
  picture.stride = pitch / 4;
  picture.fiveSixFive = !device->highColour;
  FillPicture(picture, 0);
  return true;
}

bool ShowPicture(Device* device, const Placement& place, int targetWidth, int targetHeight) {
  SDL_RenderFlush(device->drawing);
  SDL_UnlockTexture(device->backBuffer);
  // The copy is opaque, so only the bars beside it are cleared: at 1x the
  // picture covers the window and a clear of it all is a wasted pass.
  const bool shown =
      ClearAround(device, place, targetWidth, targetHeight) && CopyPicture(device, place);
  if (shown) SDL_RenderPresent(device->renderer);
  void* pixels = nullptr;
  int pitch = 0;
  return SDL_LockTexture(device->backBuffer, nullptr, &pixels, &pitch) == 0 &&
         pixels == device->picture.pixels && pitch == device->picture.stride * 4 && shown;
}

// SDL's software renderer keeps a texture's pixels in one place for its
// life, so they stay there as the only copy.
bool WriteInSdl(Device* device, Texture* texture, const TexelWriter& write) {
  if (!device->picture.pixels) return false;
  texture->sdl = SDL_CreateTexture(device->drawing, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, texture->width, texture->height);
  void* locked = nullptr;
  int pitch = 0;
  if (!texture->sdl || SDL_LockTexture(texture->sdl, nullptr, &locked, &pitch) != 0) {
    DropTextures(texture);
    return false;
  }
  const bool written = pitch == texture->width * 4 && write(static_cast<uint32_t*>(locked));
  SDL_UnlockTexture(texture->sdl);
  if (!written) {
    DropTextures(texture);
    return false;
  }
  SDL_SetTextureScaleMode(texture->sdl, SDL_ScaleModeNearest);
  texture->sdlTexels = static_cast<uint32_t*>(locked);
  return true;
}

Picture* OwnPicture(Device* device) {
  if (!device->picture.pixels) return nullptr;
  SDL_RenderFlush(device->drawing);
  return &device->picture;
}

void AfterSdlDrew(Device* device, int x0, int y0, int x1, int y1) {
  if (!device->picture.fiveSixFive) return;
  if (Picture* picture = OwnPicture(device)) CutTo565(*picture, x0, y0, x1, y1);
}

}  // namespace render
