#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "graphics/platform/font_file.h"
#include "graphics/platform/render_device.h"
#include "graphics/shift_jis.h"

namespace render {

class Font {
 public:
  TTF_Font* ttf = nullptr;
  // Rows at the top of every picture that lie above the text's cell.
  int lift = 0;
};

namespace {

// A size at which the face's rounded ascent and height give their ratio to
// well within a pixel at the game's heights.
constexpr int kMetricsSize = 1024;

// SDL_ttf rounds the ascent up and puts the baseline that far down. A text
// cell of pixelHeight rows, as the game's rectangles are, has its baseline at
// the face's share of ascent in its height, rounded: up to a pixel higher, and
// without that the lowest ink falls out of the cell.
int Lift(TTF_Font* ttf, int pixelHeight) {
  if (TTF_SetFontSize(ttf, kMetricsSize) != 0) return 0;
  const int ascent = TTF_FontAscent(ttf);
  const int height = TTF_FontHeight(ttf);
  if (TTF_SetFontSize(ttf, pixelHeight) != 0 || height <= 0) return 0;
  const int baseline = (2 * pixelHeight * ascent + height) / (2 * height);
  return std::max(0, TTF_FontAscent(ttf) - baseline);
}

// Rows with no ink at the top of a picture of white text.
int BlankRowsOnTop(const SDL_Surface* picture) {
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < picture->w; ++x)
      if (row[x] >> 24) return y;
  }
  return picture->h;
}

// A long run of different strings (a counter drawn as text) must not grow the
// kept pictures without end; past this many they are all made anew.
constexpr size_t kMaxKeptTexts = 256;

// The rendered text's pixels, for the span drawer, when SDL keeps them as
// 32-bit ARGB too (the blit the drawer follows); else none.
void KeepTexels(SDL_Surface* surface, SDL_Texture* sdl, Texture& texels) {
  Uint32 format = 0;
  if (!sdl || SDL_QueryTexture(sdl, &format, nullptr, nullptr, nullptr) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888)
    return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  texels.width = argb->w;
  texels.height = argb->h;
  texels.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&texels.pixels[static_cast<size_t>(y) * argb->w],
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  SDL_FreeSurface(argb);
}

}  // namespace

Font* OpenFont(const char* pattern, int pixelHeight) {
  if (TTF_Init() != 0) return nullptr;
  int index = 0;
  const std::string file = FontFile(pattern, index);
  // At 72 dots per inch a point is a pixel: the face is pixelHeight tall.
  TTF_Font* ttf = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), pixelHeight, index);
  if (!ttf) {
    TTF_Quit();
    return nullptr;
  }
  return new Font{ttf, Lift(ttf, pixelHeight)};
}

void CloseFont(Font* font) {
  if (!font) return;
  TTF_CloseFont(font->ttf);
  TTF_Quit();
  delete font;
}

void DrawText(Device* device, Font* font, const std::string& cp932, int x, int y, int width,
              int height, uint32_t colour) {
  if (!device->renderer || !font || cp932.empty()) return;
  // Kept in white; the colour is applied when drawing, so one picture serves
  // a text that fades or blinks.
  auto key = std::make_pair(static_cast<const Font*>(font), cp932);
  auto found = device->texts.find(key);
  if (found == device->texts.end()) {
    if (device->texts.size() >= kMaxKeptTexts) DropTexts(device);
    TextImage image;
    const std::string utf8 = FromShiftJis(cp932);
    if (SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font->ttf, utf8.c_str(), {255, 255, 255, 255})) {
      image.sdl = SDL_CreateTextureFromSurface(device->drawing, surface);
      image.width = surface->w;
      image.height = surface->h;
      // Rows with ink are never dropped, whatever the face claims.
      image.top = std::min(font->lift, BlankRowsOnTop(surface));
      KeepTexels(surface, image.sdl, image.texels);
      SDL_FreeSurface(surface);
    }
    ++device->stats.textRenders;
    if (!image.sdl) return;
    found = device->texts.emplace(std::move(key), image).first;
  }
  const TextImage& image = found->second;
  const int w = std::min(width, image.width);
  const int h = std::min(height, image.height - image.top);
  if (w <= 0 || h <= 0) return;
  Picture* picture =
      device->ownDrawing && !image.texels.pixels.empty() ? OwnPicture(device) : nullptr;
  if (picture) {
    // An unscaled blit of the picture's corner, as SDL's copy below makes it.
    const SpanQuad quad{x, y,
                        SpanKey{0, image.top, w, h, 1, colour, ChooseKernel(false, colour, true)}};
    return DrawSpanQuad(*picture, found->second.texels, quad);
  }
  const SDL_Rect source{0, image.top, w, h};
  const SDL_Rect target{x, y, w, h};
  const SDL_Color c = ColourOf(colour);
  SDL_SetTextureBlendMode(image.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(image.sdl, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(image.sdl, c.a);
  SDL_RenderCopy(device->drawing, image.sdl, &source, &target);
  AfterSdlDrew(device, x, y, x + w, y + h);
}

}  // namespace render
