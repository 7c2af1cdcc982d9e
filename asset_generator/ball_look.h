#pragma once
#include "asset_generator/image.h"

// The look of the game's balls, shared by the sprite sheet and the title
// picture. Distances are in pixels of the picture painted into.

// Grey level of the ball's surface at (nx, ny) inside the unit disc: lit from
// the upper left, with a soft highlight and a darker rim, so that any tint
// still reads as a round body.
float BallShade(float nx, float ny);
// Brightness of the glow at distance r from the centre, 1 near it, 0 at outer.
float GlowLevel(float r, float outer);
// Brightness of the halo of green and orange balls at (dx, dy) from the
// centre, for a halo of the given outer radius.
float HaloLevel(float dx, float dy, float outer);

// The pixel (x, y) of a ball centred at (cx, cy): its mean shade over the
// covered part and the covered fraction (0 outside, 1 inside).
struct BallPixel {
  float shade = 0, coverage = 0;
};
BallPixel BallAt(int x, int y, float cx, float cy, float radius);
// A shaded ball with anti-aliased edge, tinted, painted over the picture.
void PaintBall(Image& image, float cx, float cy, float radius, Rgba tint);
// The white glow of the game's sprites around (cx, cy), at the given level.
void PaintGlow(Image& image, float cx, float cy, float outer, float level);
// Additive light spread by level(dx, dy) around (cx, cy) within reach pixels.
template <typename Level>
void PaintLight(Image& image, float cx, float cy, float reach, Rgba colour, Level level) {
  for (int y = static_cast<int>(cy - reach) - 1; y <= static_cast<int>(cy + reach) + 1; ++y) {
    for (int x = static_cast<int>(cx - reach) - 1; x <= static_cast<int>(cx + reach) + 1; ++x) {
      float v = level(x + 0.5f - cx, y + 0.5f - cy);
      if (v > 0) image.AddLight(x, y, colour.r * v, colour.g * v, colour.b * v);
    }
  }
}
