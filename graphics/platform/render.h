#pragma once
// The render layer: the few drawing services the graphics object needs, over
// SDL_Renderer. Everything the game draws goes to a persistent back buffer
// of the picture's own size (on the software renderer the game's own pixels,
// which SDL only shows; elsewhere a target texture); Present alone decides how
// it reaches the window: unscaled in a window of its size, scaled up in a
// larger window, a full screen or a high-DPI drawable.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
struct Window;
}

namespace render {

class Device;
struct Texture;
class Font;

enum class Renderer { Default, AcceleratedFirst, Software };

// Blend factors. The back buffer has no alpha, so the destination's alpha is
// 1 everywhere and needs no factor of its own.
enum class Factor {
  Zero,
  One,
  SrcColour,
  InvSrcColour,
  SrcAlpha,
  InvSrcAlpha,
  DestColour,
  InvDestColour
};

// A draw lands as source x src + destination x dst, channel by channel.
struct Blend {
  Factor src = Factor::SrcAlpha;
  Factor dst = Factor::InvSrcAlpha;
  bool operator==(const Blend&) const = default;
};
constexpr Blend kAlphaBlend{};

// A quad corner in back-buffer pixels; colour is 0xAARRGGBB.
struct Vertex {
  float x, y;
  uint32_t colour;
  float u, v;
};

// How the picture fills a target that is not a whole multiple of it. Sharp:
// scaled by the largest whole factor with nearest sampling, then smoothed by
// the remaining fraction to the largest size of its shape that fits. Whole:
// the whole factor alone, every game pixel an exact square. A target smaller
// than the picture takes it scaled down to that largest size in either look.
enum class Look { Sharp, Whole };

// Where the picture goes on the target, in target pixels, centred; factor is
// the whole factor of the nearest-sampled step.
struct Placement {
  int x, y, width, height;
  int factor;
};
Placement PlacePicture(int width, int height, int targetWidth, int targetHeight, Look look);
// The back buffer's pixel under a point of the window, given as fractions of
// its width and height, as the last Present placed the picture; false where
// the picture is not (the black bars of full screen).
bool PicturePoint(Device* device, float across, float down, int& x, int& y);

// Counters that show what the device was asked to do (tests, benchmarks).
struct Stats {
  int textureBinds = 0;
  int spriteBatches = 0;
  int textRenders = 0;
};

// Full screen in a mode of the display's own: display_mode.h.
// Borderless over the whole desktop in the desktop's own mode: no mode switch.
bool EnterDesktopFullScreen(platform::Window* window);
// Back to a window, and to the desktop mode.
void LeaveFullScreen(platform::Window* window);

// A device for the window; the back buffer is 16-bit when highColour is false
// and the renderer can hold such a target.
Device* CreateWindowDevice(platform::Window* window, int width, int height, Renderer renderer,
                           bool vsync, bool highColour);
// A device on a surface of its own, drawing with the software renderer. The
// back buffer is width x height (16-bit when highColour is false); Present
// puts it on the surface, which is targetWidth x targetHeight (the back
// buffer's size when 0).
Device* CreateSurfaceDevice(int width, int height, int targetWidth = 0, int targetHeight = 0,
                            bool highColour = true);
void DestroyDevice(Device* device);
const Stats& DeviceStats(const Device* device);
// On (the start): the software renderer's quads, lines and texts are drawn
// by the game's own span drawer, on the pixels SDL's blits cover. Off: SDL
// draws everything into the same back buffer, the reference the drawer is
// held to (tests, benchmarks).
void SetOwnDrawing(Device* device, bool on);
// Everything drawn so far lands in SDL's back buffer (benchmarks).
void Flush(Device* device);

void Clear(Device* device, uint32_t colour);
// Copies the back buffer to the window; false when that failed.
bool Present(Device* device);
// True when Present waits for the display's retrace (or SDL stands in for it);
// never on the software renderer, whose present returns at once.
bool PresentsInVsync(const Device* device);
void SetVsync(Device* device, bool vsync);
void SetLook(Device* device, Look look);
// True when the renderer draws with SDL's software rasteriser.
bool DrawsInSoftware(const Device* device);
// Makes a new renderer and restores every texture from its kept pixels. The
// back buffer's picture is lost, as after any device reset.
bool Reset(Device* device);
// The back buffer, 0xAARRGGBB row by row.
std::vector<uint32_t> ReadPixels(Device* device);
// What the last Present put on a surface device's surface; empty for a window.
std::vector<uint32_t> ReadPresented(Device* device);

// A texture of width x height 0xAARRGGBB texels, sampled at the nearest texel.
Texture* CreateTexture(Device* device, int width, int height, std::vector<uint32_t> pixels);
void DestroyTexture(Texture* texture);
int TextureWidth(const Texture* texture);
int TextureHeight(const Texture* texture);

// Any pair, through a custom blend mode where the renderer takes one. The
// software renderer takes none: there the pairs its own modes can give exactly
// are drawn with those, and every other pair as ordinary alpha blending.
void SetBlend(Device* device, Blend blend);
// The texture of later quads; none draws the vertex colour alone.
void BindTexture(Device* device, Texture* texture);
// Four corners as a fan; a quad whose corners run counter-clockwise on the
// screen is not drawn.
void DrawQuad(Device* device, const Vertex (&corners)[4]);
// A one-pixel line that leaves out its last pixel.
void DrawLine(Device* device, int x1, int y1, int x2, int y2, uint32_t colour);

// The sprite drawer: corners as DrawQuad takes them, always with ordinary
// alpha blending, with a texture of its own that leaves the bound one alone.
void BeginSprites(Device* device);
void EndSprites(Device* device);
void DrawSprite(Device* device, Texture* texture, const Vertex (&corners)[4]);

// A system font found through fontconfig, opened once, pixelHeight tall;
// null, with `failure` saying why in English, when there is none to open.
Font* OpenFont(const char* pattern, int pixelHeight, std::string& failure);
// The same face at another height, the font file held once for both; null
// when font is.
Font* ResizedFont(const Font* font, int pixelHeight);
// The face closes with the last font that shares it.
void CloseFont(Font* font);
// Shift-JIS text at (x, y), cut to width x height, blended with colour. The
// picture of each string is kept, so drawing it again renders nothing.
void DrawText(Device* device, Font* font, const std::string& cp932, int x, int y, int width,
              int height, uint32_t colour);

}  // namespace render
