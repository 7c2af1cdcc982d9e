#include "asset_generator/title_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "asset_generator/asset_random.h"
#include "asset_generator/ball_look.h"
#include "asset_generator/smooth_step.h"

namespace {
constexpr int kWidth = 640, kHeight = 480;
constexpr float kPi = 3.14159265f;
constexpr uint64_t kSeed = 0x7171E;

// The glow of the game's sprites: white light at the 0x60 level it is drawn with.
constexpr float kGlowLevel = 0x60 / 255.0f;

struct Box {
  float left, top, right, bottom;
};
// Where the title screen draws its texts, with a margin.
constexpr Box kCalmBoxes[] = {
    {8, 44, 250, 98},    // title text
    {0, 412, 256, 442},  // record line
    {0, 452, 640, 476},  // credit line
};
constexpr float kCalmEdge = 24;

Rgba Background(int y) {
  float t = y / static_cast<float>(kHeight - 1);
  return {0.010f + 0.020f * t, 0.012f + 0.028f * t, 0.040f + 0.070f * t, 1};
}

float Hash(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed;
  h = (h ^ (h >> 13)) * 0x85EBCA6Bu;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777216.0f;
}

// Smooth value noise on a lattice of the given cell size.
float Noise(float x, float y, float cell, uint32_t seed) {
  float fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = SmoothStep(0, 1, fx - ix), ty = SmoothStep(0, 1, fy - iy);
  float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * tx;
  float bottom =
      Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

void PaintField(Image& image) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgba c = Background(y);
      // A faint violet haze, heavier towards the right where nothing is written.
      float haze = Noise(x, y, 120, 11) * 0.65f + Noise(x, y, 45, 12) * 0.35f;
      haze = SmoothStep(0.45f, 1.0f, haze) * (0.4f + 0.6f * x / kWidth);
      c.r += 0.050f * haze;
      c.g += 0.020f * haze;
      c.b += 0.090f * haze;
      image.At(x, y) = c;
    }
  }
}

// Stars as the game draws them (blue-white, red i and green 5i for star i),
// each with a short streak above it that is longer for the faster ones.
void PaintStars(Image& image, AssetRandom& random) {
  for (int n = 0; n < 120; ++n) {
    int i = random.Below(48);
    int x = random.Below(kWidth), y = random.Below(kHeight);
    int speed = i % 3 + 1;
    float r = i / 255.0f, g = 5 * i / 255.0f;
    image.AddLight(x, y, r + 0.5f, g + 0.5f, 1.0f);
    int streak = 2 + 3 * speed;
    for (int k = 1; k <= streak; ++k) {
      float v = 0.35f * (1.0f - k / static_cast<float>(streak + 1));
      image.AddLight(x, y - k, (r + 0.2f) * v, (g + 0.2f) * v, v);
    }
  }
}

struct Point {
  float x, y;
};

// The trail: an inward spiral entering from the right edge, drawn in the
// space right of the title and above the record line.
Point TrailAt(float t) {
  float angle = 0.15f * kPi + t * 2.6f * kPi;
  float radius = 60 + 150 * (1 - t);
  return {420 + 1.25f * radius * std::cos(angle), 240 + 0.85f * radius * std::sin(angle)};
}

void PaintTrail(Image& image) {
  // Dots every 14 pixels along the curve, older ones (from the outer end) fainter.
  std::vector<std::pair<Point, float>> dots;
  constexpr int kSteps = 4000;
  Point last = TrailAt(0);
  float along = 0;
  for (int s = 1; s <= kSteps; ++s) {
    float t = s / static_cast<float>(kSteps);
    Point p = TrailAt(t);
    float step = std::hypot(p.x - last.x, p.y - last.y);
    along += step;
    // A soft ribbon joins the dots.
    float v = 0.10f * t * step;
    PaintLight(image, p.x, p.y, 4, {0.2f * v, 0.55f * v, 1.0f * v, 1},
               [](float dx, float dy) { return GlowLevel(std::sqrt(dx * dx + dy * dy), 4); });
    if (along >= 14) {
      along -= 14;
      dots.push_back({p, t});
    }
    last = p;
  }
  dots.pop_back();  // the figure stands where the last dot would be
  for (const auto& [p, t] : dots) {
    float strength = 0.35f + 0.65f * t;
    PaintBall(image, p.x, p.y, 5.5f, {0, 0.5f * strength, strength, 1});
    PaintGlow(image, p.x, p.y, 8, kGlowLevel * strength);
  }
  Point head = TrailAt(1);
  PaintBall(image, head.x, head.y, 6.5f, {0.15f, 0.25f, 1, 1});
  PaintGlow(image, head.x, head.y, 14, 0.6f);
}

struct TitleBall {
  Point at;
  float radius;
  Rgba tint;
  bool halo;
};

void PaintBalls(Image& image) {
  const TitleBall balls[] = {
      {{560, 96}, 9, {0, 0.70f, 0.22f, 1}, true},       // green
      {{150, 196}, 9, {0.95f, 0.48f, 0, 1}, true},      // orange
      {{92, 318}, 8, {0.55f, 0.55f, 0.55f, 1}, false},  // grey
      {{596, 372}, 8, {0.55f, 0.55f, 0.55f, 1}, false},
      {{318, 46}, 7, {0.55f, 0.55f, 0.55f, 1}, false},
  };
  for (const TitleBall& b : balls) {
    if (!b.halo) {
      // Grey balls wander diagonally: a fading streak behind each.
      for (int k = 1; k <= 6; ++k) {
        Point p{b.at.x - 4.0f * k, b.at.y - 4.0f * k};
        PaintGlow(image, p.x, p.y, b.radius * 1.1f, 0.10f * (1 - k / 7.0f));
      }
    }
    PaintBall(image, b.at.x, b.at.y, b.radius, b.tint);
    PaintGlow(image, b.at.x, b.at.y, b.radius * 1.5f, kGlowLevel);
    if (b.halo) {
      float outer = b.radius * 2.9f;
      PaintLight(image, b.at.x, b.at.y, outer, {0.8f, 0.8f, 0.8f, 1},
                 [outer](float dx, float dy) { return HaloLevel(dx, dy, outer); });
    }
  }
}

float Calmness(int x, int y) {
  float calm = 0;
  for (const Box& b : kCalmBoxes) {
    float dx = std::max({b.left - x, 0.0f, x - b.right});
    float dy = std::max({b.top - y, 0.0f, y - b.bottom});
    calm = std::max(calm, SmoothStep(kCalmEdge, 0, std::hypot(dx, dy)));
  }
  return calm;
}

// Quiets the picture where the screen writes, and darkens the corners.
void Finish(Image& image) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgba& p = image.At(x, y);
      float calm = 0.9f * Calmness(x, y);
      Rgba quiet = Background(y);
      p.r += (quiet.r - p.r) * calm;
      p.g += (quiet.g - p.g) * calm;
      p.b += (quiet.b - p.b) * calm;
      float dx = (x - kWidth / 2.0f) / kWidth, dy = (y - kHeight / 2.0f) / kHeight;
      float vignette = 1.0f - 0.6f * (dx * dx + dy * dy);
      p.r *= vignette;
      p.g *= vignette;
      p.b *= vignette;
      p.a = 1;
    }
  }
}
}  // namespace

Image MakeTitleImage() {
  Image image(kWidth, kHeight);
  AssetRandom random(kSeed);
  PaintField(image);
  PaintStars(image, random);
  PaintTrail(image);
  PaintBalls(image);
  Finish(image);
  return image;
}
