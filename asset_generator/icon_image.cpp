#include "asset_generator/icon_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "asset_generator/ball_look.h"
#include "asset_generator/smooth_step.h"

namespace {

// Everything is placed on a unit square; a picture scales it to its size.
struct Tile {
  float inset, corner, rim;
};
constexpr Tile kTile = {0.03f, 0.18f, 0.022f};
constexpr Rgba kTileTop = {0.07f, 0.09f, 0.21f, 1}, kTileBottom = {0.02f, 0.03f, 0.09f, 1};
constexpr Rgba kRim = {0.22f, 0.32f, 0.66f, 1};

// The sprites' glow level (0x60), halved: at icon sizes the full glow hides
// the balls' shading.
constexpr float kGlow = 0x60 / 255.0f / 2;

struct IconBall {
  float x, y, radius;
  Rgba tint;
  float glow;  // level of the white glow around it
  bool halo;   // the sparkling halo of the balls that refill the countdown
};

// The trail curves up from the lower left to the figure, oldest dot first and
// faintest, as on the title picture.
std::vector<IconBall> IconBalls() {
  std::vector<IconBall> balls;
  constexpr float kPi = 3.14159265f;
  constexpr float kDegrees[] = {172, 140, 108, 76, 44, 12};
  for (size_t i = 0; i < std::size(kDegrees); ++i) {
    const float strength = 0.45f + 0.55f * i / (std::size(kDegrees) - 1);
    const float a = kDegrees[i] * kPi / 180;
    balls.push_back({0.46f + 0.28f * std::cos(a),
                     0.50f + 0.28f * std::sin(a),
                     0.058f,
                     {0, 0.5f * strength, strength, 1},
                     kGlow * strength,
                     false});
  }
  const float head = -22 * kPi / 180;
  balls.push_back({0.46f + 0.28f * std::cos(head),
                   0.50f + 0.28f * std::sin(head),
                   0.08f,
                   {0.15f, 0.25f, 1, 1},
                   2 * kGlow,
                   false});
  balls.push_back({0.29f, 0.29f, 0.088f, {0, 0.70f, 0.22f, 1}, kGlow, true});
  return balls;
}

// The distance of a point from the rounded tile's edge, below 0 inside.
float TileDistance(float x, float y) {
  const float half = 0.5f - kTile.inset, inner = half - kTile.corner;
  const float dx = std::max(std::abs(x - 0.5f) - inner, 0.0f);
  const float dy = std::max(std::abs(y - 0.5f) - inner, 0.0f);
  return std::hypot(dx, dy) - kTile.corner;  // below 0 inside
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

std::string Hex(Rgba c) {
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

Image MakeIconImage(int size) {
  const float s = static_cast<float>(size);
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image.At(x, y) = Mix(kTileTop, kTileBottom, (y + 0.5f) / s);
  }
  for (const IconBall& b : IconBalls()) {
    const float cx = b.x * s, cy = b.y * s;
    // Below a pixel and a half the smallest icons lose a ball altogether.
    const float radius = std::max(b.radius * s, 1.5f);
    PaintBall(image, cx, cy, radius, b.tint);
    PaintGlow(image, cx, cy, radius * 1.6f, b.glow);
    if (b.halo) {
      const float outer = radius * 2.9f;
      PaintLight(image, cx, cy, outer, {0.8f, 0.8f, 0.8f, 1},
                 [outer](float dx, float dy) { return HaloLevel(dx, dy, outer); });
    }
  }
  // The tile's shape, rim and anti-aliased edge, over everything painted.
  constexpr int kSub = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0, onRim = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const float d = TileDistance((x + (sx + 0.5f) / kSub) / s, (y + (sy + 0.5f) / kSub) / s);
          if (d > 0) continue;
          ++inside;
          if (d > -std::max(kTile.rim, 1.0f / s)) ++onRim;
        }
      }
      Rgba& p = image.At(x, y);
      p = Mix(p, kRim, 0.8f * onRim / (kSub * kSub));
      p.a = static_cast<float>(inside) / (kSub * kSub);
    }
  }
  return image;
}

Image MakeMaskableIconImage(int size) {
  const float s = static_cast<float>(size);
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image.At(x, y) = Mix(kTileTop, kTileBottom, (y + 0.5f) / s);
  }
  // The safe zone is a circle of four fifths of the side: the tile's square
  // inside it has sides of 0.8 / sqrt(2).
  const int inner = static_cast<int>(std::lround(s * 0.8f / std::sqrt(2.0f)));
  const Image icon = MakeIconImage(inner);
  const int offset = (size - inner) / 2;
  for (int y = 0; y < inner; ++y) {
    for (int x = 0; x < inner; ++x) {
      const Rgba& p = icon.At(x, y);
      image.Blend(offset + x, offset + y, {p.r, p.g, p.b, 1}, p.a);
    }
  }
  return image;
}

std::string MakeIconSvg() {
  constexpr float kSize = 256;
  auto at = [](float unit) { return Number(unit * kSize); };
  const float edge = kTile.inset * kSize, side = (1 - 2 * kTile.inset) * kSize;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n<defs>\n"
      "<linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"" +
      Hex(kTileTop) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(kTileBottom) +
      "\"/></linearGradient>\n"
      "<clipPath id=\"shape\"><rect x=\"" +
      Number(edge) + "\" y=\"" + Number(edge) + "\" width=\"" + Number(side) + "\" height=\"" +
      Number(side) + "\" rx=\"" + at(kTile.corner) + "\"/></clipPath>\n";

  // A ball's shading along the line from its highlight to the far rim, where
  // a radial gradient with its focus on the highlight lays its stops.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f + 1.0f;
  const float length = std::sqrt(lx * lx + ly * ly + lz * lz);
  const float gx = lx / length, gy = ly / length, far = std::hypot(gx, gy);
  const std::vector<IconBall> balls = IconBalls();
  for (size_t i = 0; i < balls.size(); ++i) {
    svg += "<radialGradient id=\"ball" + std::to_string(i) + "\" fx=\"" + Number(0.5f + 0.5f * gx) +
           "\" fy=\"" + Number(0.5f + 0.5f * gy) + "\">";
    for (float t : {0.0f, 0.1f, 0.25f, 0.45f, 0.65f, 0.85f, 1.0f}) {
      const float nx = gx + t * (-gx / far - gx), ny = gy + t * (-gy / far - gy);
      const float shade = BallShade(nx * 0.999f, ny * 0.999f);
      const Rgba c = {balls[i].tint.r * shade, balls[i].tint.g * shade, balls[i].tint.b * shade};
      svg += "<stop offset=\"" + Number(t) + "\" stop-color=\"" + Hex(c) + "\"/>";
    }
    svg += "</radialGradient>\n";
  }
  // The glow and the halo are light added on screen; here white laid over.
  svg += "<radialGradient id=\"glow\">";
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    svg += "<stop offset=\"" + Number(t) + "\" stop-color=\"#ffffff\" stop-opacity=\"" +
           Number(GlowLevel(t, 1)) + "\"/>";
  }
  svg += "</radialGradient>\n<radialGradient id=\"halo\">";
  for (int k = 0; k <= 12; ++k) {
    const float t = k / 12.0f;
    // Along a diagonal between the rays, so the stops show the ring alone.
    svg += "<stop offset=\"" + Number(t) + "\" stop-color=\"#cccccc\" stop-opacity=\"" +
           Number(HaloLevel(t, 0, 1)) + "\"/>";
  }
  svg += "</radialGradient>\n</defs>\n";

  svg +=
      "<g clip-path=\"url(#shape)\">\n<rect width=\"256\" height=\"256\" fill=\"url(#tile)\"/>\n";
  for (size_t i = 0; i < balls.size(); ++i) {
    const IconBall& b = balls[i];
    auto circle = [&](float radius, const std::string& fill) {
      svg += "<circle cx=\"" + at(b.x) + "\" cy=\"" + at(b.y) + "\" r=\"" + at(radius) + "\" " +
             fill + "/>\n";
    };
    if (b.halo) circle(b.radius * 2.9f, "fill=\"url(#halo)\"");
    circle(b.radius, "fill=\"url(#ball" + std::to_string(i) + ")\"");
    circle(b.radius * 1.6f, "fill=\"url(#glow)\" opacity=\"" + Number(b.glow) + "\"");
  }
  svg += "</g>\n<rect x=\"" + Number(edge + kTile.rim * kSize / 2) + "\" y=\"" +
         Number(edge + kTile.rim * kSize / 2) + "\" width=\"" + Number(side - kTile.rim * kSize) +
         "\" height=\"" + Number(side - kTile.rim * kSize) + "\" rx=\"" +
         at(kTile.corner - kTile.rim / 2) + "\" fill=\"none\" stroke=\"" + Hex(kRim) +
         "\" stroke-opacity=\"0.8\" stroke-width=\"" + at(kTile.rim) + "\"/>\n</svg>\n";
  return svg;
}
