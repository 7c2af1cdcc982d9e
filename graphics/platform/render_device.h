#pragma once
// Inside the render layer: what a device and a texture hold.
#include <SDL.h>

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
  std::vector<uint32_t> pixels;  // kept so a reset device can have the texture back
  SDL_Texture* sdl = nullptr;
  SDL_Texture* opaque = nullptr;  // alpha 255 copy for blends the software renderer stands in for
  SpanSprites spans;              // what the span drawer prepared from the texels
  bool opaqueTexels = false;      // every alpha is 255
};

struct TextImage {
  SDL_Texture* sdl = nullptr;
  int width = 0;
  int height = 0;
  int top = 0;     // the picture's first row in the text's cell
  Texture texels;  // the same picture for the span drawer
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
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* backBuffer = nullptr;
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
  // On the software renderer with a 32-bit back buffer the game draws its
  // quads, lines and clears itself (span_drawer.h) into `picture`, and SDL
  // draws the rest into its back buffer; whichever drew last hands its pixels
  // over before the other draws, and the picture goes to SDL before a present.
  bool spanCapable = false;
  bool ownDrawingAllowed = true;
  bool ownDrawing = false;
  std::vector<uint32_t> picture;
  bool pictureAhead = false;  // the picture holds draws SDL's back buffer lacks
  bool sdlAhead = false;      // SDL's back buffer holds draws the picture lacks
};

// Renderer, back buffer and textures of a device whose renderer is gone.
bool BuildRenderer(Device* device);
void DropRenderer(Device* device);
void DropTexts(Device* device);
SDL_Color ColourOf(uint32_t argb);
// Before SDL draws into the back buffer: the own drawer's pixels go first.
void BeforeSdlDraws(Device* device);
// Before the own drawer draws: SDL's pixels come first; then the picture is
// ahead of SDL's.
Picture BeforeOwnDraws(Device* device);

}  // namespace render
