#pragma once
// The game's own drawing of its quads on the software renderer, straight into
// the back buffer's pixels. SDL's software renderer turns each of them into a
// blit through general code that costs about three microseconds a sprite; the
// field draws thousands. This drawer takes only the quads that such a blit
// covers pixel for pixel: upright, unrotated, in one colour, at scale 1, or
// at half size with the far edges pulled in by half a texel, in ordinary
// alpha blending or additive (one, one). Anything else is left to SDL.
//
// The arithmetic is span_arithmetic.h's. The drawer draws into a back buffer
// of its own (Picture); what it leaves to SDL, SDL draws into the same pixels.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graphics/platform/render.h"
#include "graphics/platform/span_arithmetic.h"

namespace render {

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
// row, `stride` pixels from one row to the next. A 16-bit back buffer keeps
// every pixel as 5-6-5 holds it (As565). `row` is the drawer's room for a row
// of a large quad, prepared as it is drawn.
struct Picture {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool fiveSixFive = false;
  SpanSprite row;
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
void DrawSpanQuad(Picture& picture, Texture& texture, const SpanQuad& quad);

void FillPicture(const Picture& picture, uint32_t colour);
// The pixels of columns x0..x1 - 1 of rows y0..y1 - 1 (clipped to the
// picture) brought to what a 16-bit back buffer holds, after SDL drew there.
void CutTo565(const Picture& picture, int x0, int y0, int x1, int y1);
// A point of colour 0xAARRGGBB blended as SDL blends its drawn points, in
// one of the drawer's blends; one off the picture is left out.
void BlendPoint(const Picture& picture, int x, int y, uint32_t colour, Blend blend);

}  // namespace render
