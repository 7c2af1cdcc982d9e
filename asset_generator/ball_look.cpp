/*
 * Computes the brightness of balls, glows and halos from plain distances and paints the first two
 * into an image. PaintBall takes each pixel from BallAt, which averages BallShade over subsamples,
 * and blends it over the picture. PaintGlow instead passes GlowLevel to PaintLight, which adds to
 * what is there.
 */
#include "asset_generator/ball_look.h"

#include <algorithm>
#include <cmath>

#include "asset_generator/smooth_step.h"

namespace {
// Per axis, so 16 samples a pixel and coverage in steps of 1/16.
constexpr int kSubsamples = 4;
}

float BallShade(float nx, float ny) {
  // The max keeps the root real if rounding puts a point just past the rim.
  float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
  // Light from the upper left and a little in front.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  // Blinn highlight with the viewer straight in front.
  float hx = lx, hy = ly, hz = lz + 1.0f;
  // The halfway vector is about 1.84 long, and without this division the 24th power would magnify
  // that excess enormously. The light vector itself is already close to unit length.
  float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  float glint = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f);
  float rim = SmoothStep(0.55f, 1.0f, std::sqrt(nx * nx + ny * ny));
  // At the centre diffuse is 0.70, glint about 0.14 and rim 0, giving roughly 0.85.
  return std::clamp(0.42f + 0.50f * diffuse + 0.55f * glint - 0.22f * rim, 0.0f, 1.0f);
}

float GlowLevel(float r, float outer) {
  // Clamping gives 0 beyond outer; halfway out, t is 0.5 and the result 0.5 * 0.8 = 0.4.
  float t = std::clamp(1.0f - r / outer, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t) * (0.6f + 0.4f * t);
}

float HaloLevel(float dx, float dy, float outer) {
  float r = std::sqrt(dx * dx + dy * dy) / outer;
  if (r >= 1.0f) return 0.0f;
  float ring = std::exp(-std::pow((r - 0.42f) / 0.13f, 2.0f));
  float wide = std::pow(1.0f - r, 2.0f);
  // Four faint diagonal rays outside the ring make the flicker read as a sparkle.
  float angle = std::atan2(dy, dx) + 0.25f * 3.14159265f;
  // On a diagonal the shifted angle is a multiple of 90 degrees, so the cosine is 1 or -1; on an
  // axis it is 0. The high power keeps the rays thin.
  float rays = std::pow(std::abs(std::cos(2.0f * angle)), 24.0f) * SmoothStep(0.40f, 0.55f, r) *
               (1.0f - r) * (1.0f - r);
  float fade = SmoothStep(1.0f, 0.85f, r);
  return std::clamp((0.55f * ring + 0.20f * wide + 0.70f * rays) * fade, 0.0f, 1.0f);
}

BallPixel BallAt(int x, int y, float cx, float cy, float radius) {
  float shade = 0;
  int covered = 0;
  for (int sy = 0; sy < kSubsamples; ++sy) {
    for (int sx = 0; sx < kSubsamples; ++sx) {
      float nx = (x + (sx + 0.5f) / kSubsamples - cx) / radius;
      float ny = (y + (sy + 0.5f) / kSubsamples - cy) / radius;
      if (nx * nx + ny * ny > 1.0f) continue;
      shade += BallShade(nx, ny);
      ++covered;
    }
  }
  if (covered == 0) return {};
  // Shade is divided by the covered samples only, so edge pixels fade through coverage and do not
  // darken as well.
  return {shade / covered, static_cast<float>(covered) / (kSubsamples * kSubsamples)};
}

void PaintBall(Image& image, float cx, float cy, float radius, Rgba tint) {
  for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y) {
    for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1; ++x) {
      BallPixel p = BallAt(x, y, cx, cy, radius);
      if (p.coverage > 0)
        image.Blend(x, y, {tint.r * p.shade, tint.g * p.shade, tint.b * p.shade, tint.a},
                    p.coverage);
    }
  }
}

void PaintGlow(Image& image, float cx, float cy, float outer, float level) {
  PaintLight(image, cx, cy, outer, {level, level, level, 1}, [outer](float dx, float dy) {
    return GlowLevel(std::sqrt(dx * dx + dy * dy), outer);
  });
}
