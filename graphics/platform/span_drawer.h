#pragma once
// The game's own drawing of its quads on the software renderer, straight into
// the back buffer's pixels. SDL's software renderer turns each of them into a
// blit through general code that costs about three microseconds a sprite; the
// field draws thousands. This drawer takes only the quads it can put down
// pixel for pixel as that blit does: upright, unrotated, in one colour, at
// scale 1, or at half size with the far edges pulled in by half a texel, in
// ordinary alpha blending or additive (one, one). Anything else is left to
// SDL.
//
// SDL's blit has two sets of arithmetic, and the drawer follows both: with a
// tint that changes nothing (0xFFFFFFFF) and no scaling, a source of alpha a
// gives s * a / 256 + d * (255 - a) / 256, each rounded down, with alpha 0 and
// 255 taken exactly; otherwise the tint scales the texel (x * m / 255), the
// alpha premultiplies it, and d = s + d * (255 - a) / 255. A half-size quad
// that reaches past the picture's edge is first shrunk into a copy and then
// blitted unscaled, so it takes the unscaled arithmetic. Additive blending is
// d = min(255, s * m / 255 + d).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graphics/platform/render.h"

namespace render {

// What a pixel of a prepared sprite does to the one below it.
enum class Kernel : uint8_t {
  Blend255,  // d = source + d * keep / 255
  Blend256,  // d = source + d * keep / 256
  Add,       // d = min(255, source + d)
};

// Which sprite of a texture, drawn how.
struct SpanKey {
  int left, top, width, height;  // source texels; width and height on the screen
  int step;                      // texels per pixel: 1, or 2 at half size
  uint32_t tint;
  Kernel kernel;
  bool operator==(const SpanKey&) const = default;
};

struct SpanKeyHash {
  std::size_t operator()(const SpanKey& key) const;
};

// A sprite with its tint and blend worked into every pixel, ready to lay
// down: per pixel the colour to add and, four times for the four channels,
// how much of the pixel below stays.
struct SpanSprite {
  std::vector<uint32_t> source;
  std::vector<uint16_t> keep;
};

// The prepared sprites of one texture; they live as long as its texels do.
struct SpanSprites {
  std::unordered_map<SpanKey, SpanSprite, SpanKeyHash> kept;
  std::size_t keptPixels = 0;
};

// The back buffer's pixels, 0x..RRGGBB (the top byte means nothing), row by
// row.
struct Picture {
  uint32_t* pixels;
  int width;
  int height;
};

// A quad as the drawer puts it down: at (x, y) on the picture, key.width x
// key.height pixels of the texture.
struct SpanQuad {
  int x, y;
  SpanKey key;
};

// The two blends the drawer takes.
constexpr Blend kAdditive{Factor::One, Factor::One};
bool SpanBlend(Blend blend);

// True when the drawer can draw the quad exactly as SDL would, with the plan.
bool PlanSpanQuad(const Texture& texture, Blend blend, const Vertex (&corners)[4],
                  const Picture& picture, SpanQuad& quad);
void DrawSpanQuad(const Picture& picture, Texture& texture, const SpanQuad& quad);

void FillPicture(const Picture& picture, uint32_t colour);
// A point of colour 0xAARRGGBB blended as SDL blends its drawn points, in
// one of the drawer's blends; one off the picture is left out.
void BlendPoint(const Picture& picture, int x, int y, uint32_t colour, Blend blend);

}  // namespace render
