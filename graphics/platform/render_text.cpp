#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/files.h"
#include "graphics/platform/font_file.h"
#include "graphics/platform/render_device.h"
#include "graphics/shift_jis.h"

namespace render {

namespace {

// The font file opened once for every height: its tables are large, and
// SDL_ttf sets the size of a face afresh from the file's own metrics each
// time, whatever size it had before.
struct Face {
  TTF_Font* ttf = nullptr;
  int pixelHeight = 0;  // the size the face is set to now
  Face(TTF_Font* opened, int height) : ttf(opened), pixelHeight(height) {}
  ~Face() {
    TTF_CloseFont(ttf);
    TTF_Quit();
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  bool SetHeight(int height) {
    if (pixelHeight == height) return true;
    pixelHeight = 0;
    if (TTF_SetFontSize(ttf, height) != 0) return false;
    pixelHeight = height;
    return true;
  }
};

}  // namespace

class Font {
 public:
  std::shared_ptr<Face> face;
  int pixelHeight = 0;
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
int Lift(Face& face, int pixelHeight) {
  if (!face.SetHeight(kMetricsSize)) return 0;
  const int ascent = TTF_FontAscent(face.ttf);
  const int height = TTF_FontHeight(face.ttf);
  if (!face.SetHeight(pixelHeight) || height <= 0) return 0;
  const int baseline = (2 * pixelHeight * ascent + height) / (2 * height);
  return std::max(0, TTF_FontAscent(face.ttf) - baseline);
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

// The rendered text as a texture of the drawing renderer. Only the own
// drawer reads a text's texels, and a reset renders every text anew, so on
// any other renderer none are kept.
bool MakeImage(Device* device, const SDL_Surface* surface, Texture& texels) {
  texels.width = surface->w;
  texels.height = surface->h;
  texels.pixels.resize(static_cast<size_t>(surface->w) * surface->h);
  if (texels.pixels.empty() ||
      SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_ARGB8888, texels.pixels.data(),
                        surface->w * 4) != 0 ||
      !Upload(device, &texels)) {
    DropTextures(&texels);
    return false;
  }
  if (!device->picture.pixels) texels.pixels = std::vector<uint32_t>();
  return true;
}

// Past this a file is taken for no font: the largest faces fontconfig may
// answer with, the collections of Chinese, Japanese and Korean, come to some
// 20 MiB.
constexpr off_t kMaxFontFileBytes = off_t{64} << 20;

// The font file as SDL_ttf reads it, opened by the rule of every file the
// game reads: only a regular file, so a FIFO or a device never blocks the
// frame that asks for a text, and none larger than any font. Null, and why,
// for anything else.
SDL_RWops* OpenFontFile(const std::string& file, std::string& failure) {
  platform::ReadResult why = platform::ReadResult::Failed;
  std::FILE* opened = platform::OpenRegularFile(file.c_str(), &why);
  if (!opened) {
    failure = file + (why == platform::ReadResult::Missing ? " is not there"
                      : why == platform::ReadResult::NotARegularFile
                          ? " is not a regular file"
                          : std::string(" cannot be read (") + std::strerror(errno) + ")");
    return nullptr;
  }
  SDL_RWops* stream = nullptr;
  const off_t end = fseeko(opened, 0, SEEK_END) == 0 ? ftello(opened) : -1;
  if (end < 0 || fseeko(opened, 0, SEEK_SET) != 0) {
    failure = file + " cannot be read (" + std::strerror(errno) + ")";
  } else if (end > kMaxFontFileBytes) {
    failure =
        file + " is larger than any font (" + std::to_string(kMaxFontFileBytes >> 20) + " MiB)";
  } else {
    stream = SDL_RWFromFP(opened, SDL_TRUE);
    if (!stream) failure = file + " cannot be read (" + SDL_GetError() + ")";
  }
  if (!stream) std::fclose(opened);
  return stream;
}

}  // namespace

Font* OpenFont(const char* pattern, int pixelHeight, std::string& failure) {
  if (TTF_Init() != 0) {
    failure = std::string("SDL_ttf did not start (") + TTF_GetError() + ")";
    return nullptr;
  }
  int index = 0;
  const std::string file = FontFile(pattern, index);
  if (file.empty()) failure = std::string("no system font answers \"") + pattern + "\"";
  SDL_RWops* stream = file.empty() ? nullptr : OpenFontFile(file, failure);
  // At 72 dots per inch a point is a pixel: the face is pixelHeight tall. The
  // stream goes with the face, or at once when none is made.
  TTF_Font* ttf = stream ? TTF_OpenFontIndexRW(stream, 1, pixelHeight, index) : nullptr;
  if (stream && !ttf) failure = file + " is no font SDL_ttf reads (" + TTF_GetError() + ")";
  if (!ttf) {
    TTF_Quit();
    return nullptr;
  }
  auto face = std::make_shared<Face>(ttf, pixelHeight);
  const int lift = Lift(*face, pixelHeight);
  return new Font{std::move(face), pixelHeight, lift};
}

Font* ResizedFont(const Font* font, int pixelHeight) {
  if (!font) return nullptr;
  return new Font{font->face, pixelHeight, Lift(*font->face, pixelHeight)};
}

void CloseFont(Font* font) { delete font; }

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
    SDL_Surface* surface =
        font->face->SetHeight(font->pixelHeight)
            ? TTF_RenderUTF8_Blended(font->face->ttf, utf8.c_str(), {255, 255, 255, 255})
            : nullptr;
    bool made = false;
    if (surface) {
      made = MakeImage(device, surface, image.texels);
      // Rows with ink are never dropped, whatever the face claims.
      image.top = std::min(font->lift, BlankRowsOnTop(surface));
      SDL_FreeSurface(surface);
    }
    ++device->stats.textRenders;
    if (!made) return;
    found = device->texts.emplace(std::move(key), std::move(image)).first;
  }
  TextImage& image = found->second;
  const int w = std::min(width, image.texels.width);
  const int h = std::min(height, image.texels.height - image.top);
  if (w <= 0 || h <= 0) return;
  Picture* picture = device->ownDrawing && image.texels.Texels() ? OwnPicture(device) : nullptr;
  if (picture) {
    // An unscaled blit of the picture's corner, as SDL's copy below makes it.
    const SpanQuad quad{x, y,
                        SpanKey{0, image.top, w, h, 1, colour, ChooseKernel(false, colour, true)}};
    return DrawSpanQuad(*picture, image.texels, quad);
  }
  const SDL_Rect source{0, image.top, w, h};
  const SDL_Rect target{x, y, w, h};
  const SDL_Color c = ColourOf(colour);
  SDL_Texture* sdl = image.texels.sdl;
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(sdl, c.a);
  SDL_RenderCopy(device->drawing, sdl, &source, &target);
  AfterSdlDrew(device, x, y, x + w, y + h);
}

}  // namespace render
