#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "graphics/platform/render_device.h"

// Where the picture goes on the window or the screen, and how it gets there:
// the largest whole factor with sharp pixels, then smoothed for the rest.
namespace render {
namespace {

// The back buffer scaled up by `factor` with nearest sampling, for the sharp
// look's smoothing step to start from.
SDL_Texture* WholeScaled(Device* device, int factor) {
  if (device->wholeScaled && device->wholeFactor == factor) return device->wholeScaled;
  if (device->wholeScaled) SDL_DestroyTexture(device->wholeScaled);
  device->wholeScaled =
      SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                        device->width * factor, device->height * factor);
  device->wholeFactor = device->wholeScaled ? factor : 0;
  if (device->wholeScaled) SDL_SetTextureScaleMode(device->wholeScaled, SDL_ScaleModeLinear);
  return device->wholeScaled;
}

}  // namespace

Placement PlacePicture(int width, int height, int targetWidth, int targetHeight, Look look) {
  Placement place{0, 0, width, height, 1};
  if (width < 1 || height < 1 || targetWidth < 1 || targetHeight < 1) return place;
  place.factor = std::max(1, std::min(targetWidth / width, targetHeight / height));
  place.width = width * place.factor;
  place.height = height * place.factor;
  // A target smaller than the picture (full screen on a small screen) takes
  // it scaled down whole, in either look: its top-left part alone would hide
  // most of the field.
  if (look == Look::Sharp || targetWidth < width || targetHeight < height) {
    const int64_t across = static_cast<int64_t>(targetWidth) * height;
    const int64_t down = static_cast<int64_t>(targetHeight) * width;
    if (across <= down) {
      place.width = targetWidth;
      place.height = static_cast<int>((across + width / 2) / width);
    } else {
      place.height = targetHeight;
      place.width = static_cast<int>((down + height / 2) / height);
    }
  }
  place.x = std::max(0, (targetWidth - place.width) / 2);
  place.y = std::max(0, (targetHeight - place.height) / 2);
  return place;
}

bool PicturePoint(Device* device, float across, float down, int& x, int& y) {
  int targetWidth = 0;
  int targetHeight = 0;
  if (!device->renderer ||
      SDL_GetRendererOutputSize(device->renderer, &targetWidth, &targetHeight) != 0)
    return false;
  const Placement place =
      PlacePicture(device->width, device->height, targetWidth, targetHeight, device->look);
  const float px = across * static_cast<float>(targetWidth) - static_cast<float>(place.x);
  const float py = down * static_cast<float>(targetHeight) - static_cast<float>(place.y);
  if (px < 0 || py < 0 || px >= static_cast<float>(place.width) ||
      py >= static_cast<float>(place.height))
    return false;
  x = static_cast<int>(px * static_cast<float>(device->width) / static_cast<float>(place.width));
  y = static_cast<int>(py * static_cast<float>(device->height) / static_cast<float>(place.height));
  return true;
}

// Puts the back buffer at `place` on the renderer's current target.
bool CopyPicture(Device* device, const Placement& place) {
  SDL_Renderer* renderer = device->renderer;
  const SDL_Rect to{place.x, place.y, place.width, place.height};
  const bool whole =
      place.width == device->width * place.factor && place.height == device->height * place.factor;
  if (whole) return SDL_RenderCopy(renderer, device->backBuffer, nullptr, &to) == 0;
  if (place.factor == 1) {
    SDL_SetTextureScaleMode(device->backBuffer, SDL_ScaleModeLinear);
    const bool copied = SDL_RenderCopy(renderer, device->backBuffer, nullptr, &to) == 0;
    SDL_SetTextureScaleMode(device->backBuffer, SDL_ScaleModeNearest);
    return copied;
  }
  SDL_Texture* scaled = WholeScaled(device, place.factor);
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  return scaled && SDL_SetRenderTarget(renderer, scaled) == 0 &&
         SDL_RenderCopy(renderer, device->backBuffer, nullptr, nullptr) == 0 &&
         SDL_SetRenderTarget(renderer, target) == 0 &&
         SDL_RenderCopy(renderer, scaled, nullptr, &to) == 0;
}

bool ClearAround(Device* device, const Placement& place, int targetWidth, int targetHeight) {
  const int right = place.x + place.width;
  const int bottom = place.y + place.height;
  const SDL_Rect bars[] = {
      {0, 0, targetWidth, place.y},
      {0, bottom, targetWidth, targetHeight - bottom},
      {0, place.y, place.x, place.height},
      {right, place.y, targetWidth - right, place.height},
  };
  SDL_Rect uncovered[4];
  int count = 0;
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) uncovered[count++] = bar;
  if (count == 0) return true;
  SDL_Renderer* renderer = device->renderer;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  return SDL_RenderFillRects(renderer, uncovered, count) == 0;
}

}  // namespace render
