#pragma once
// Inside the render layer: what a device and a texture hold.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/platform/render.h"
#include "graphics/platform/span_drawer.h"

namespace render {

struct Texture {
  Device* device = nullptr;
  int width = 0;
  int height = 0;
  // The texels, 0xAARRGGBB row by row, in one place. On the software renderer
  // that is SDL's own texture (`sdlTexels`; SDL keeps a texture's pixels in
  // one place for its life) and `pixels` is empty until the renderer goes:
  // then they come back here, so a reset device can have the texture back.
  // Any other renderer keeps them here.
  std::vector<uint32_t> pixels;
  uint32_t* sdlTexels = nullptr;
  SDL_Texture* sdl = nullptr;
  SDL_Texture* opaque = nullptr;  // alpha 255 copy for blends the software renderer stands in for
  SpanSprites spans;              // what the span drawer prepared from the texels
  bool opaqueTexels = false;      // every alpha is 255
  // Null when the texels are gone (a text on a renderer other than the software one).
  const uint32_t* Texels() const {
    return sdlTexels ? sdlTexels : pixels.empty() ? nullptr : pixels.data();
  }
};

struct TextImage {
  Texture texels;  // the picture of the text, white on clear
  int top = 0;     // the picture's first row in the text's cell
};

class Device {
 public:
  SDL_Window* window = nullptr;    // none for a surface device
  SDL_Surface* surface = nullptr;  // the picture of a surface device
  Uint32 rendererFlags = 0;
  bool acceleratedFirst = false;
  bool highColour = true;
  // A 16-bit back buffer that the renderer backs with 32 bits: Present brings
  // the picture down to 5-6-5 itself, through `reduced`.
  bool reduceTo565 = false;
  std::vector<uint16_t> reduced;
  int width = 0;
  int height = 0;
  // The renderer that shows the picture on the window or the surface.
  SDL_Renderer* renderer = nullptr;
  // The back buffer. On the software renderer, unless the picture is the
  // window's surface, a streaming texture of `renderer` whose pixels are
  // `picture`: the game draws into them and SDL only shows them. On any other
  // renderer a target texture SDL draws into.
  SDL_Texture* backBuffer = nullptr;
  // The renderer the game's draws go to: `renderer` itself, or on the
  // software renderer with a back buffer one of SDL's software renderers over
  // the picture's pixels (`pictureSurface`), for what the own drawer leaves
  // to SDL.
  SDL_Renderer* drawing = nullptr;
  SDL_Surface* pictureSurface = nullptr;
  // Shown 1:1 on the software renderer, the picture is the window's own
  // surface, which SDL's software renderer of the window also draws into and
  // shows: no back buffer and no copy. SDL remakes that surface when the
  // window's size changes; `windowRemade` says it did (the old one's pixels
  // may be gone), on either software picture.
  SDL_Surface* windowPicture = nullptr;
  bool windowRemade = false;
  Picture picture;  // no pixels unless the software renderer shows the picture
  Look look = Look::Sharp;
  SDL_Texture* wholeScaled = nullptr;  // the sharp look's nearest step, made when first needed
  int wholeFactor = 0;
  std::vector<Texture*> textures;
  Texture* bound = nullptr;
  Blend blend;
  bool customBlends = false;  // the renderer takes composed blend modes
  std::map<std::pair<const Font*, std::string>, TextImage> texts;
  Stats stats;
  std::vector<SDL_Point> linePoints;  // kept between lines, so drawing one allocates nothing
  bool ownDrawing = true;             // the own drawer takes the quads, lines and clears it can
};

// Renderer, back buffer and textures of a device whose renderer is gone.
bool BuildRenderer(Device* device);
// The texture's SDL texture, made from its kept pixels on the device's
// drawing renderer; on the software renderer the pixels move into it.
bool Upload(Device* device, Texture* texture);
// Puts width x height texels, 0xAARRGGBB row by row, where they are to stay;
// false when it cannot. It may be asked twice, each time from the start.
using TexelWriter = std::function<bool(uint32_t* texels)>;
// A texture whose texels `write` puts straight into their one place (SDL's
// texture on the software renderer), so that no other copy of them is ever
// whole; null when the write or SDL fails.
Texture* CreateTexture(Device* device, int width, int height, const TexelWriter& write);
void DropTextures(Texture* texture);
void DropRenderer(Device* device);
void DropTexts(Device* device);
SDL_Color ColourOf(uint32_t argb);

// The two back buffers (software_picture.cpp, target_picture.cpp). On the
// software renderer the picture is the window's own surface where it is shown
// 1:1, else SDL's streaming texture's own pixels, locked open; false when SDL
// gives no such texture.
bool BuildPicture(Device* device);
// Forgets the window picture and stops following the window's surface; the
// picture's SDL objects go with the renderer.
void DropPicture(Device* device);
// Any other renderer: a target texture SDL draws into.
bool BuildTargetPicture(Device* device);
// The software renderer's picture shown at `place` on a target of the size
// given, for one present. False also when the window's surface was remade so
// that the picture should be built again (by a reset).
bool ShowPicture(Device* device, const Placement& place, int targetWidth, int targetHeight);
// A 16-bit back buffer that the renderer backs with 32 bits, brought down to
// 5-6-5 before it is shown.
void ReduceTo565(Device* device);
// On the software renderer: SDL's streaming texture for the texture, its
// texels put in place by `write`, as their only copy. False when SDL gives
// no such texture or the write fails; the texture then has no SDL texture.
bool WriteInSdl(Device* device, Texture* texture, const TexelWriter& write);
// Puts the back buffer at `place` on the renderer's current target
// (picture_placement.cpp).
bool CopyPicture(Device* device, const Placement& place);
// Clears to black the parts of a target of the size given that `place` leaves
// uncovered, on the renderer's current target.
bool ClearAround(Device* device, const Placement& place, int targetWidth, int targetHeight);
// The SDL texture and blend mode for a draw with the given blend; colour's
// alpha becomes what a stand-in needs (blend_modes.cpp).
SDL_Texture* Prepare(Device* device, Texture* texture, Blend blend, uint32_t& colour);
// The blend as one composed SDL mode, for a renderer that takes those.
SDL_BlendMode Composed(Blend blend);
// The picture the own drawer draws into, once SDL's queued draws are in it;
// null when the device has none (a renderer other than the software one).
Picture* OwnPicture(Device* device);
// After SDL drew into a 16-bit picture, within x0..x1 - 1 and y0..y1 - 1:
// the pixels there become what 5-6-5 holds.
void AfterSdlDrew(Device* device, int x0, int y0, int x1, int y1);

}  // namespace render
