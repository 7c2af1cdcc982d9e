#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "graphics/platform/render_device.h"
#include "graphics/shift_jis.h"

namespace render {

class Font {
 public:
  TTF_Font* ttf = nullptr;
};

namespace {

// A long run of different strings (a counter drawn as text) must not grow the
// kept pictures without end; past this many they are all made anew.
constexpr size_t kMaxKeptTexts = 256;

std::string FontFile(const char* pattern, int& index) {
  std::string file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return file;
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  return file;
}

}  // namespace

Font* OpenFont(const char* pattern, int pixelHeight) {
  if (!FcInit() || TTF_Init() != 0) return nullptr;
  int index = 0;
  const std::string file = FontFile(pattern, index);
  // At 72 dots per inch a point is a pixel: the face is pixelHeight tall.
  TTF_Font* ttf = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), pixelHeight, index);
  if (!ttf) {
    TTF_Quit();
    return nullptr;
  }
  return new Font{ttf};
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
      image.sdl = SDL_CreateTextureFromSurface(device->renderer, surface);
      image.width = surface->w;
      image.height = surface->h;
      SDL_FreeSurface(surface);
    }
    ++device->stats.textRenders;
    if (!image.sdl) return;
    found = device->texts.emplace(std::move(key), image).first;
  }
  const TextImage& image = found->second;
  const int w = std::min(width, image.width);
  const int h = std::min(height, image.height);
  if (w <= 0 || h <= 0) return;
  const SDL_Rect source{0, 0, w, h};
  const SDL_Rect target{x, y, w, h};
  const SDL_Color c = ColourOf(colour);
  SDL_SetTextureBlendMode(image.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(image.sdl, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(image.sdl, c.a);
  SDL_RenderCopy(device->renderer, image.sdl, &source, &target);
}

}  // namespace render
