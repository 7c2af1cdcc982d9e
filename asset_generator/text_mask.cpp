/*
 * Stamps text into a grid of floats and derives grown or blurred copies from it. Both filters read
 * through At, which gives 0 outside the grid, so they need no edge cases; AddText writes to the
 * grid directly and clips each pixel itself.
 */
#include "asset_generator/text_mask.h"

#include <algorithm>

#include "asset_generator/glyphs.h"

namespace {
constexpr int kInkLeft = 3;  // first ink column of a large glyph cell
constexpr int kAdvance = 12;
}  // namespace

int TextMask::TextWidth(std::string_view text, int scale) {
  // The last glyph has no gap after it: two characters at scale 2 take (24 - 2) * 2 = 44 pixels.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 2) * scale;
}

void TextMask::AddText(int x, int y, std::string_view text, int scale) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = FindGlyph(text[i]);
    // A character without a glyph still leaves its space, as left comes from the index.
    if (!glyph) continue;
    GlyphMask16 mask = LargeGlyphMask(*glyph);
    // Shifted so that the first glyph's ink column 3 lands exactly on x.
    int left = x + (static_cast<int>(i) * kAdvance - kInkLeft) * scale;
    for (int gy = 0; gy < 16; ++gy) {
      for (int gx = 0; gx < 16; ++gx) {
        if (!(mask[gy] >> gx & 1)) continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            int px = left + gx * scale + sx, py = y + gy * scale + sy;
            if (px >= 0 && py >= 0 && px < width_ && py < height_)
              values_[static_cast<size_t>(py) * width_ + px] = 1;
          }
        }
      }
    }
  }
}

TextMask TextMask::Grown(int radius) const {
  TextMask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float v = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) v = std::max(v, At(x + dx, y + dy));
      out.values_[static_cast<size_t>(y) * width_ + x] = v;
    }
  return out;
}

TextMask TextMask::Blurred(int radius, int passes) const {
  // Each pass averages rows into across, then columns back into out, which together make a square
  // box: with radius 1 a lone 1 becomes 1/3 in three cells, then 1/9 in nine.
  TextMask out = *this;
  const float norm = 1.0f / (2 * radius + 1);
  for (int pass = 0; pass < passes; ++pass) {
    TextMask across(width_, height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        float sum = 0;
        for (int d = -radius; d <= radius; ++d) sum += out.At(x + d, y);
        across.values_[static_cast<size_t>(y) * width_ + x] = sum * norm;
      }
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        float sum = 0;
        for (int d = -radius; d <= radius; ++d) sum += across.At(x, y + d);
        out.values_[static_cast<size_t>(y) * width_ + x] = sum * norm;
      }
  }
  return out;
}
