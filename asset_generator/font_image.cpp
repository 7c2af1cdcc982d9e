/*
 * Draws the font texture: each grid gets capitals on row 0, small letters on row 1 and the
 * characters of kFontRowTwo on row 2, with each glyph turned into a bit mask and stamped into its
 * cell.
 */
#include "asset_generator/font_image.h"

#include <string_view>

#include "asset_generator/glyphs.h"
#include "graphics/font_grid.h"

namespace {
void PaintCell(Image& image, const FontGrid& grid, int column, int row, const GlyphMask16& mask) {
  const int left = grid.pitch * column, top = grid.top + grid.pitch * row;
  for (int y = 0; y < grid.size; ++y)
    for (int x = 0; x < grid.size; ++x)
      if (mask[y] >> x & 1) image.At(left + x, top + y).a = 1.0f;
}

void PaintGrid(Image& image, const FontGrid& grid, bool large) {
  auto paint = [&](char ch, int column, int row) {
    const Glyph& glyph = *FindGlyph(ch);
    PaintCell(image, grid, column, row, large ? LargeGlyphMask(glyph) : SmallGlyphMask(glyph));
  };
  for (int i = 0; i < 26; ++i) {
    paint(static_cast<char>('A' + i), i, 0);
    paint(static_cast<char>('a' + i), i, 1);
  }
  const std::string_view rowTwo = kFontRowTwo;
  // The large grid takes just the first kLargeRowTwoCells characters, which must not exceed the
  // length of the text.
  const size_t count = large ? size_t(kLargeRowTwoCells) : rowTwo.size();
  for (size_t i = 0; i < count; ++i) paint(rowTwo[i], static_cast<int>(i), 2);
}
}  // namespace

Image MakeFontImage() {
  // Transparent texels are white too, so no dark fringe can bleed into a glyph.
  Image image(kFontTextureWidth, kFontTextureHeight, {1, 1, 1, 0});
  PaintGrid(image, kLargeFontGrid, true);
  PaintGrid(image, kSmallFontGrid, false);
  return image;
}
