#include "asset_generator/sprite_images.h"

#include <algorithm>
#include <cmath>

#include "asset_generator/ball_look.h"

namespace {
constexpr int kCell = 32;
constexpr Rgba kWhite{1, 1, 1, 1};

// Additive cells are opaque black first: black adds nothing on screen.
void PaintBlackCell(Image& image, int left, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = left; x < left + size; ++x) image.At(x, y) = {0, 0, 0, 1};
}
}  // namespace

Image MakeCharaImage() {
  Image image(2 * kCell, kCell);
  // Each texel carries the surface's own shade and its coverage as alpha, so
  // the anti-aliased rim never fades towards black or white.
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      BallPixel p = BallAt(x, y, kCell / 2.0f, kCell / 2.0f, kBallRadius);
      image.At(x, y) = {p.shade, p.shade, p.shade, p.coverage};
    }
  }
  PaintBlackCell(image, kCell, kCell);
  const float outer = kCell / 2.0f;
  PaintLight(image, kCell * 1.5f, kCell / 2.0f, outer, kWhite, [outer](float dx, float dy) {
    return GlowLevel(std::sqrt(dx * dx + dy * dy), outer);
  });
  return image;
}

Image MakeLightImage() {
  constexpr int kSize = 64;
  Image image(kSize, kSize);
  PaintBlackCell(image, 0, kSize);
  const float outer = kSize / 2.0f;
  PaintLight(image, outer, outer, outer, kWhite,
             [outer](float dx, float dy) { return HaloLevel(dx, dy, outer); });
  return image;
}

Image MakeMarkImage() {
  constexpr int kSize = 32;
  constexpr float kHalfWidth = 2.5f;  // a line about 2.5 pixels wide on screen
  const float centre = kSize / 2.0f;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
      // Distance to the nearer diagonal, the arms cut round at the body's edge.
      const float across = std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0f);
      const float along = std::sqrt(dx * dx + dy * dy);
      const float coverage = std::clamp(kHalfWidth + 0.5f - across, 0.0f, 1.0f) *
                             std::clamp(kBallRadius - 1.5f - along, 0.0f, 1.0f);
      image.Blend(x, y, Rgba{0.04f, 0.02f, 0.0f, 1.0f}, coverage);
    }
  }
  return image;
}
