/*
 * Creates and tears down the SDL objects behind a device and sends its clears, quads and lines
 * either to the own span drawer or to SDL. A device outlives its renderer: DropRenderer saves
 * texels that live in SDL memory back into each texture, and BuildRenderer uploads them again,
 * which together make a reset. Draw calls read the bound texture and blend held in the device.
 * Where OwnPicture gives a picture they write its pixels directly; otherwise SDL draws through
 * `drawing`, and AfterSdlDrew is told the touched rectangle. Present then shows the result.
 */
#include "graphics/platform/render_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace render {

namespace {

Texture* NewTexture(Device* device, int width, int height) {
  Texture* texture = new Texture;
  texture->device = device;
  texture->width = width;
  texture->height = height;
  return texture;
}

// The device's texture from now on; null (and the texture gone) when its
// SDL texture could not be made.
Texture* Register(Device* device, Texture* texture, bool uploaded) {
  // Nothing has been added to the device's list yet, so a failed texture can be deleted without
  // unlinking it.
  if (!uploaded) {
    DropTextures(texture);
    delete texture;
    return nullptr;
  }
  // Texels() finds the texels on either path: in SDL's memory after WriteInSdl, or in `pixels`
  // otherwise. The opacity scan is done once, since a reset restores the same texels.
  const uint32_t* texels = texture->Texels();
  texture->opaqueTexels =
      std::all_of(texels, texels + static_cast<size_t>(texture->width) * texture->height,
                  [](uint32_t texel) { return texel >> 24 == 0xFFu; });
  device->textures.push_back(texture);
  return texture;
}

}  // namespace

// Tries SDL-owned storage first and falls back to a static texture fed from `pixels`. `pixels`
// must hold width * height texels on entry, as the copy does not check. If WriteInSdl fails,
// `pixels` is untouched and still serves the fallback.
bool Upload(Device* device, Texture* texture) {
  const size_t count = static_cast<size_t>(texture->width) * texture->height;
  const auto copy = [texture, count](uint32_t* texels) {
    std::copy_n(texture->pixels.data(), count, texels);
    return true;
  };
  if (WriteInSdl(device, texture, copy)) {
    // Assigning a fresh vector gives the memory back, where clear() would keep the capacity. From
    // here the only copy is the one at sdlTexels.
    texture->pixels = std::vector<uint32_t>();
    return true;
  }
  texture->sdl = SDL_CreateTexture(device->drawing, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STATIC, texture->width, texture->height);
  if (!texture->sdl) return false;
  SDL_SetTextureScaleMode(texture->sdl, SDL_ScaleModeNearest);
  return SDL_UpdateTexture(texture->sdl, nullptr, texture->pixels.data(), texture->width * 4) == 0;
}

// Leaves `pixels` alone. sdlTexels points into the SDL texture's memory, so it has to be nulled
// too, and whoever still needs those texels must copy them out first. The nulls make a second call
// harmless.
void DropTextures(Texture* texture) {
  if (texture->sdl) SDL_DestroyTexture(texture->sdl);
  if (texture->opaque) SDL_DestroyTexture(texture->opaque);
  texture->sdl = nullptr;
  texture->opaque = nullptr;
  texture->sdlTexels = nullptr;
}

// Each cast keeps the low 8 bits after the shift: 0x80FF4020 gives r 255, g 64, b 32, a 128.
SDL_Color ColourOf(uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                   static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

bool BuildRenderer(Device* device) {
  if (device->surface) {
    device->renderer = SDL_CreateSoftwareRenderer(device->surface);
  } else {
    if (device->acceleratedFirst)
      device->renderer =
          SDL_CreateRenderer(device->window, -1, device->rendererFlags | SDL_RENDERER_ACCELERATED);
    // Reached both when acceleration was not asked for and when the accelerated attempt failed, so
    // SDL may still choose any driver, software included. That is why the renderer is queried
    // below.
    if (!device->renderer)
      device->renderer = SDL_CreateRenderer(device->window, -1, device->rendererFlags);
  }
  if (!device->renderer) return false;
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(device->renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Cleared before the picture is built, so the answer for an earlier renderer does not carry
  // over.
  device->reduceTo565 = false;
  if (software) {
    if (!BuildPicture(device)) {
      DropRenderer(device);
      return false;
    }
  } else if (!BuildTargetPicture(device)) {
    DropRenderer(device);
    return false;
  }
  // A probe: setting a composed mode fails on a renderer that cannot take one. It needs `drawing`,
  // so it comes after the picture is built.
  device->customBlends =
      SDL_SetRenderDrawBlendMode(device->drawing, Composed({Factor::One, Factor::One})) == 0;
  bool restored = true;
  // Upload stands left of && so that every texture is tried even after one has failed. A false
  // result from here leaves the renderer standing, unlike the failures above, and DrawCorners
  // skips textures without an SDL texture.
  for (Texture* texture : device->textures) restored = Upload(device, texture) && restored;
  return restored;
}

// Texture has no destructor that frees its SDL textures, so they are destroyed by hand before the
// map is cleared. DrawText renders a missing text again when it is next drawn.
void DropTexts(Device* device) {
  for (auto& [key, image] : device->texts) DropTextures(&image.texels);
  device->texts.clear();
}

// The order matters: textures go before the renderers that made them, and the drawing renderer
// before the surface it draws on. The texture list, size, blend and look stay in the device for
// the next BuildRenderer.
void DropRenderer(Device* device) {
  for (Texture* texture : device->textures) {
    // These texels exist only in SDL's memory, so they are copied out before DropTextures frees
    // it.
    if (texture->sdlTexels)
      texture->pixels.assign(
          texture->sdlTexels,
          texture->sdlTexels + static_cast<size_t>(texture->width) * texture->height);
    DropTextures(texture);
  }
  DropTexts(device);
  if (device->wholeScaled) SDL_DestroyTexture(device->wholeScaled);
  device->wholeScaled = nullptr;
  device->wholeFactor = 0;
  // `drawing` may be the same object as `renderer`, which must not be destroyed twice.
  if (device->drawing && device->drawing != device->renderer) SDL_DestroyRenderer(device->drawing);
  if (device->pictureSurface) SDL_FreeSurface(device->pictureSurface);
  if (device->backBuffer) SDL_DestroyTexture(device->backBuffer);
  DropPicture(device);
  if (device->renderer) SDL_DestroyRenderer(device->renderer);
  // With the pointers nulled, DestroyDevice can call this again after BuildRenderer has already
  // cleaned up a failure.
  device->drawing = nullptr;
  device->pictureSurface = nullptr;
  device->picture = Picture{};
  device->backBuffer = nullptr;
  device->renderer = nullptr;
}

Device* CreateSurfaceDevice(int width, int height, int targetWidth, int targetHeight,
                            bool highColour) {
  // One bad target dimension replaces both: a 640x480 picture with a target of 1280x0 gets a
  // 640x480 surface.
  if (targetWidth < 1 || targetHeight < 1) {
    targetWidth = width;
    targetHeight = height;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, targetWidth, targetHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  Device* device = new Device;
  // The device owns the surface from here, so the failure path below frees it through
  // DestroyDevice.
  device->surface = surface;
  device->highColour = highColour;
  device->width = width;
  device->height = height;
  if (!BuildRenderer(device)) {
    DestroyDevice(device);
    return nullptr;
  }
  return device;
}

void DestroyDevice(Device* device) {
  if (!device) return;
  DropRenderer(device);
  // Textures still alive belong to the cache, which releases them; they only
  // lose their device here.
  for (Texture* texture : device->textures) texture->device = nullptr;
  // Freed only after DropRenderer, because the software renderer draws into this surface.
  if (device->surface) SDL_FreeSurface(device->surface);
  delete device;
}

const Stats& DeviceStats(const Device* device) { return device->stats; }

// When off, clears, quads, lines and texts all go through SDL, even on the software renderer.
void SetOwnDrawing(Device* device, bool on) { device->ownDrawing = on; }

void Flush(Device* device) {
  if (device->drawing) SDL_RenderFlush(device->drawing);
}

void Clear(Device* device, uint32_t colour) {
  if (!device->renderer) return;
  if (Picture* picture = device->ownDrawing ? OwnPicture(device) : nullptr)
    return FillPicture(*picture, colour);
  const SDL_Color c = ColourOf(colour);
  SDL_SetRenderDrawColor(device->drawing, c.r, c.g, c.b, c.a);
  SDL_RenderClear(device->drawing);
  AfterSdlDrew(device, 0, 0, device->width, device->height);
}

// With an own picture, ShowPicture does the showing. Otherwise the target is switched from the
// back buffer to the window, the picture is copied there and the target is switched back.
bool Present(Device* device) {
  if (!device->renderer) return false;
  SDL_Renderer* renderer = device->renderer;
  if (device->reduceTo565) ReduceTo565(device);
  const bool own = device->picture.pixels != nullptr;
  // The window must be the target before the size is asked for, since SDL reports the size of a
  // target texture while one is set.
  bool shown = own || SDL_SetRenderTarget(renderer, nullptr) == 0;
  // The drawable, which on a high-DPI screen is larger than the window's size
  // in points.
  int targetWidth = 0;
  int targetHeight = 0;
  shown = shown && SDL_GetRendererOutputSize(renderer, &targetWidth, &targetHeight) == 0;
  const Placement place =
      PlacePicture(device->width, device->height, targetWidth, targetHeight, device->look);
  if (own) return shown && ShowPicture(device, place, targetWidth, targetHeight);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  shown = shown && SDL_RenderClear(renderer) == 0 && CopyPicture(device, place);
  if (shown) SDL_RenderPresent(renderer);
  // The back buffer becomes the target again even when showing failed, so that later draws land in
  // it and not on the window.
  return SDL_SetRenderTarget(renderer, device->backBuffer) == 0 && shown;
}

bool PresentsInVsync(const Device* device) {
  // The software renderer reports the vsync it was asked for (or that
  // SDL_RENDER_VSYNC asks for), but its present puts the picture on the
  // window and returns at once.
  SDL_RendererInfo info;
  return device->renderer && device->window && SDL_GetRendererInfo(device->renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SetLook(Device* device, Look look) { device->look = look; }

bool DrawsInSoftware(const Device* device) {
  SDL_RendererInfo info;
  return device->renderer && SDL_GetRendererInfo(device->renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The flag is kept for the renderer a later Reset builds, and a live renderer is switched at once.
void SetVsync(Device* device, bool vsync) {
  device->rendererFlags = vsync ? device->rendererFlags | SDL_RENDERER_PRESENTVSYNC
                                : device->rendererFlags & ~SDL_RENDERER_PRESENTVSYNC;
  if (device->renderer) SDL_RenderSetVSync(device->renderer, vsync ? 1 : 0);
}

// Texture pointers held by callers stay valid. False means that there is no renderer or that at
// least one texture could not be uploaded again.
bool Reset(Device* device) {
  DropRenderer(device);
  return BuildRenderer(device);
}

std::vector<uint32_t> ReadPixels(Device* device) {
  std::vector<uint32_t> pixels(static_cast<size_t>(device->width) * device->height);
  if (const Picture* picture = OwnPicture(device)) {
    for (int y = 0; y < picture->height; ++y) {
      // `stride` counts pixels and may exceed the width: with width 3 and stride 4, row 2 starts
      // at 8 in the picture but at 6 in the result. Alpha is forced to 255.
      const uint32_t* row = picture->pixels + static_cast<size_t>(y) * picture->stride;
      std::transform(row, row + picture->width,
                     pixels.begin() + static_cast<size_t>(y) * picture->width,
                     [](uint32_t pixel) { return pixel | 0xFF000000u; });
    }
    return pixels;
  }
  if (!device->renderer || SDL_RenderReadPixels(device->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                pixels.data(), device->width * 4) != 0)
    pixels.clear();
  return pixels;
}

// Only a surface device has something to read here; a window device gets an empty vector, as does
// a failed conversion.
std::vector<uint32_t> ReadPresented(Device* device) {
  std::vector<uint32_t> pixels;
  SDL_Surface* surface = device->surface;
  if (!surface) return pixels;
  pixels.resize(static_cast<size_t>(surface->w) * surface->h);
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                        surface->w * 4) != 0)
    pixels.clear();
  return pixels;
}

Texture* CreateTexture(Device* device, int width, int height, std::vector<uint32_t> pixels) {
  // The cast to size_t makes the product 64-bit where size_t is, so large sizes do not overflow
  // int. A 2x3 texture needs exactly 6 texels.
  if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * height)
    return nullptr;
  Texture* texture = NewTexture(device, width, height);
  texture->pixels = std::move(pixels);
  return Register(device, texture, Upload(device, texture));
}

Texture* CreateTexture(Device* device, int width, int height, const TexelWriter& write) {
  if (width < 1 || height < 1) return nullptr;
  Texture* texture = NewTexture(device, width, height);
  if (WriteInSdl(device, texture, write)) return Register(device, texture, true);
  // The writer is called a second time here, from the start, now into ordinary memory. If it fails
  // again, && skips the upload and Register deletes the texture.
  texture->pixels.resize(static_cast<size_t>(width) * height);
  return Register(device, texture, write(texture->pixels.data()) && Upload(device, texture));
}

void DestroyTexture(Texture* texture) {
  if (!texture) return;
  // The device is null once DestroyDevice has run; the SDL textures are gone by then too, so
  // DropTextures makes no SDL call.
  if (Device* device = texture->device) {
    std::erase(device->textures, texture);
    // Otherwise the next DrawQuad would use a deleted texture.
    if (device->bound == texture) device->bound = nullptr;
  }
  DropTextures(texture);
  delete texture;
}

int TextureWidth(const Texture* texture) { return texture->width; }
int TextureHeight(const Texture* texture) { return texture->height; }

void SetBlend(Device* device, Blend blend) { device->blend = blend; }

// Null is allowed and makes DrawQuad draw untextured. Binding the same texture again still counts.
void BindTexture(Device* device, Texture* texture) {
  device->bound = texture;
  ++device->stats.textureBinds;
}

namespace {

void DrawCorners(Device* device, Texture* texture, Blend blend, const Vertex (&corners)[4]) {
  if (!device->renderer) return;
  // Twice the signed area; positive when the corners run clockwise with y down.
  float area = 0;
  // The corners (0,0), (10,0), (10,10), (0,10) add 0 + 100 + 100 + 0 = 200, twice the area of 100.
  // The test below drops quads that are flat or run the other way, and its negated form also drops
  // NaN.
  for (int i = 0; i < 4; ++i) {
    const Vertex& a = corners[i];
    const Vertex& b = corners[(i + 1) % 4];
    area += a.x * b.y - b.x * a.y;
  }
  if (!(area > 0)) return;
  if (texture && !texture->sdl) return;  // lost with a failed reset
  if (Picture* picture = device->ownDrawing && texture ? OwnPicture(device) : nullptr) {
    SpanQuad quad;
    // A quad the planner refuses falls through to SDL, as does any untextured quad.
    if (PlanSpanQuad(*texture, blend, corners, *picture, quad))
      return DrawSpanQuad(*picture, *texture, quad);
  }
  // Prepare takes this by reference and may change its alpha, so the vertices are built only
  // afterwards.
  uint32_t colour = corners[0].colour;
  SDL_Texture* sdl = Prepare(device, texture, blend, colour);
  if (texture && !sdl) return;
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    // Each corner keeps its own red, green and blue, but all share the alpha of corner 0 as
    // Prepare left it.
    const uint32_t own = (corners[i].colour & 0x00FFFFFFu) | (colour & 0xFF000000u);
    vertices[i] =
        SDL_Vertex{{corners[i].x, corners[i].y}, ColourOf(own), {corners[i].u, corners[i].v}};
  }
  static const int fan[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(device->drawing, sdl, vertices, 4, fan, 6);
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const Vertex& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  // Past the picture by a pixel either way: CutTo565 clips.
  const float limit = static_cast<float>(std::max(device->width, device->height)) + 1;
  // Clamping comes before the cast because converting a float outside int's range is undefined. On
  // a 640x480 device the limit is 641, so 5000 becomes 641.
  auto clamp = [limit](float v) { return static_cast<int>(std::clamp(v, -1.0f, limit)); };
  AfterSdlDrew(device, clamp(std::floor(left)), clamp(std::floor(top)), clamp(std::ceil(right)) + 1,
               clamp(std::ceil(bottom)) + 1);
}

}  // namespace

void DrawQuad(Device* device, const Vertex (&corners)[4]) {
  DrawCorners(device, device->bound, device->blend, corners);
}

// Steps along the longer axis, one point per step. From (0,0) to (4,2) there are 4 steps, giving
// (0,0), (1,1), (2,1), (3,2); the end (4,2) is left out, and a line of no length draws nothing.
void DrawLine(Device* device, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!device->renderer) return;
  // SDL draws both end points; Direct3D leaves out the last one, so a line to
  // the next pixel lights exactly one pixel.
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  std::vector<SDL_Point>& points = device->linePoints;
  points.resize(steps);
  for (int i = 0; i < steps; ++i)
    points[i] = SDL_Point{x1 + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps)),
                          y1 + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps))};
  if (Picture* picture =
          device->ownDrawing && SpanBlend(device->blend) ? OwnPicture(device) : nullptr) {
    for (const SDL_Point& point : points)
      BlendPoint(*picture, point.x, point.y, colour, device->blend);
    return;
  }
  // Called for the blend mode it sets and the alpha it may change, so the colour is split up only
  // after it.
  Prepare(device, nullptr, device->blend, colour);
  const SDL_Color c = ColourOf(colour);
  SDL_SetRenderDrawColor(device->drawing, c.r, c.g, c.b, c.a);
  SDL_RenderDrawPoints(device->drawing, points.data(), steps);
  // The far bounds are exclusive, hence the + 1.
  AfterSdlDrew(device, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1,
               std::max(y1, y2) + 1);
}

void BeginSprites(Device* device) { ++device->stats.spriteBatches; }

// SDL needs no batch bracket; it queues draws until the next present anyway.
void EndSprites(Device*) {}

// Ignores the bound texture and the device's blend and changes neither. A null texture draws
// nothing here, while DrawQuad would draw a plain coloured quad.
void DrawSprite(Device* device, Texture* texture, const Vertex (&corners)[4]) {
  if (texture) DrawCorners(device, texture, kAlphaBlend, corners);
}

}  // namespace render
