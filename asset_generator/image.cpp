/*
 * Paints into one row-by-row array of float colours and packs it into 32-bit pixels at the end.
 * Added light may push a channel above 1; it stays that bright until a blend covers it or the
 * conversion to bytes clamps it.
 */
#include "asset_generator/image.h"

#include <algorithm>
#include <cmath>

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, Rgba colour, float coverage) {
  if (!Contains(x, y)) return;
  float k = std::clamp(coverage * colour.a, 0.0f, 1.0f);
  Rgba& p = At(x, y);
  p.r += (colour.r - p.r) * k;
  p.g += (colour.g - p.g) * k;
  p.b += (colour.b - p.b) * k;
  // Coverage builds up: half over half gives 0.5 + 0.5 * 0.5 = 0.75.
  p.a += (1.0f - p.a) * k;
}

void Image::AddLight(int x, int y, float r, float g, float b) {
  if (!Contains(x, y)) return;
  Rgba& p = At(x, y);
  p.r += r;
  p.g += g;
  p.b += b;
}

namespace {
uint32_t ToByte(float v) {
  return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::vector<uint32_t> Image::ToArgb() const {
  std::vector<uint32_t> out;
  out.reserve(pixels_.size());
  for (const Rgba& p : pixels_) {
    out.push_back(ToByte(p.a) << 24 | ToByte(p.r) << 16 | ToByte(p.g) << 8 | ToByte(p.b));
  }
  return out;
}
