#include <SDL.h>

#include "graphics/platform/page_canvas.h"
#include "graphics/platform/render_device.h"

// The software renderer's device. The picture the game draws into is the
// window's own surface where it is shown 1:1 (SDL's software renderer of the
// window draws into it too, and its present shows it), else the pixels of
// SDL's streaming texture that shows it, kept locked open between presents
// and unlocked only for the present. The own drawer writes the picture
// directly; SDL draws into the same pixels for what the own drawer leaves to
// it, and its queue is flushed before the own drawer takes them.
namespace render {

namespace {

// Runs inside SDL's push of the event, before anything can ask for the new
// surface and so free the old one.
int NoteWindowRemade(void* data, SDL_Event* event) {
  Device* device = static_cast<Device*>(data);
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
      event->window.windowID == SDL_GetWindowID(device->window))
    device->windowRemade = true;
  return 0;
}

// The window's surface where the picture can be it: a window (not full
// screen) of the picture's size, in its format, with no 5-6-5 cut to make.
SDL_Surface* OneToOneSurface(Device* device) {
  if (!device->window || !device->highColour || !PictureMayBeWindowSurface() ||
      (SDL_GetWindowFlags(device->window) & SDL_WINDOW_FULLSCREEN) != 0)
    return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(device->window);
  if (!surface || surface->w != device->width || surface->h != device->height ||
      surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->pitch % 4 != 0)
    return nullptr;
  return surface;
}

void TakePixels(Device* device, void* pixels, int pitch) {
  Picture& picture = device->picture;
  picture.pixels = static_cast<uint32_t*>(pixels);
  picture.width = device->width;
  picture.height = device->height;
  picture.stride = pitch / 4;
  picture.fiveSixFive = !device->highColour;
  FillPicture(picture, 0);
}

// SDL's software renderer keeps a streaming texture's pixels in one place for
// its life, so each lock gives the same ones back.
bool BuildTexturePicture(Device* device) {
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
  TakePixels(device, pixels, pitch);
  return true;
}

bool ShowWindowPicture(Device* device) {
  // The surface was remade, so the picture's pixels may be gone: this frame
  // is not shown, and the caller's reset builds the picture on the new one.
  if (device->windowRemade) return false;
  SDL_RenderPresent(device->renderer);
  return true;
}

bool ShowTexturePicture(Device* device, const Placement& place, int targetWidth, int targetHeight) {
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

// A window that now shows the picture 1:1 takes it as its surface, through
// the caller's reset; the texture's picture is independent of the window.
bool WindowTakesPictureNow(Device* device) {
  if (!device->windowRemade) return false;
  device->windowRemade = false;
  return OneToOneSurface(device) != nullptr;
}

}  // namespace

bool BuildPicture(Device* device) {
  device->windowRemade = false;
  if (device->window) SDL_AddEventWatch(NoteWindowRemade, device);
  SDL_Surface* surface = OneToOneSurface(device);
  if (!surface) return BuildTexturePicture(device);
  device->windowPicture = surface;
  device->drawing = device->renderer;
  TakePixels(device, surface->pixels, surface->pitch);
  return true;
}

void DropPicture(Device* device) {
  SDL_DelEventWatch(NoteWindowRemade, device);
  device->windowPicture = nullptr;
}

bool ShowPicture(Device* device, const Placement& place, int targetWidth, int targetHeight) {
  if (device->windowPicture) return ShowWindowPicture(device);
  return ShowTexturePicture(device, place, targetWidth, targetHeight) &&
         !WindowTakesPictureNow(device);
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
  // The window's surface after SDL remade it: the flush above may have freed
  // the old one.
  if (device->windowPicture && device->windowRemade) return nullptr;
  return &device->picture;
}

void AfterSdlDrew(Device* device, int x0, int y0, int x1, int y1) {
  if (!device->picture.fiveSixFive) return;
  if (Picture* picture = OwnPicture(device)) CutTo565(*picture, x0, y0, x1, y1);
}

}  // namespace render
