#include "tools/font_image.h"

#include <string_view>

#include "tools/glyphs.h"

namespace {
// Row 2 of both grids, from column 0; the last three exist in the small grid only.
constexpr std::string_view kRowTwo = " 0123456789+-*/:._()[]!?><{}@";
constexpr int kSmallOnly = 3;

struct Grid {
  int size, pitch, top;
};
constexpr Grid kLarge{16, 17, 0};
constexpr Grid kSmall{8, 9, 64};

void PaintCell(Image& image, const Grid& grid, int column, int row, const GlyphMask16& mask) {
  const int left = grid.pitch * column, top = grid.top + grid.pitch * row;
  for (int y = 0; y < grid.size; ++y)
    for (int x = 0; x < grid.size; ++x)
      if (mask[y] >> x & 1) image.At(left + x, top + y).a = 1.0f;
}

void PaintGrid(Image& image, const Grid& grid, bool large) {
  auto paint = [&](char ch, int column, int row) {
    const Glyph& glyph = *FindGlyph(ch);
    PaintCell(image, grid, column, row, large ? LargeGlyphMask(glyph) : SmallGlyphMask(glyph));
  };
  for (int i = 0; i < 26; ++i) {
    paint(static_cast<char>('A' + i), i, 0);
    paint(static_cast<char>('a' + i), i, 1);
  }
  const size_t count = large ? kRowTwo.size() - kSmallOnly : kRowTwo.size();
  for (size_t i = 0; i < count; ++i) paint(kRowTwo[i], static_cast<int>(i), 2);
}
}  // namespace

Image MakeFontImage() {
  // Transparent texels are white too, so no dark fringe can bleed into a glyph.
  Image image(kFontTextureWidth, kFontTextureHeight, {1, 1, 1, 0});
  PaintGrid(image, kLarge, true);
  PaintGrid(image, kSmall, false);
  return image;
}
