#include <cstring>

#include "base/game_files.h"
#include "graphics/direct_graphics.h"
#include "graphics/font_grid.h"
#include "graphics/platform/render.h"

namespace {

// Column and row of a byte's cell; bytes without a cell of their own take
// the cell of "A".
void CellOf(unsigned char byte, bool small, int& column, int& row) {
  column = 0;
  row = 0;
  if (byte >= 'A' && byte <= 'Z') {
    column = byte - 'A';
  } else if (byte >= 'a' && byte <= 'z') {
    column = byte - 'a';
    row = 1;
  } else if (byte != 0) {
    const char* found = std::strchr(kFontRowTwo, byte);
    const int cell = found ? static_cast<int>(found - kFontRowTwo) : -1;
    if (cell >= 0 && (small || cell < kLargeRowTwoCells)) {
      column = cell;
      row = 2;
    }
  }
}

SourceRect Cell(unsigned char byte, const FontGrid& grid, bool small) {
  int c, r;
  CellOf(byte, small, c, r);
  const int left = grid.pitch * c, top = grid.top + grid.pitch * r;
  return SourceRect{left, top, left + grid.size, top + grid.size};
}

SourceRect LargeCell(unsigned char byte) { return Cell(byte, kLargeFontGrid, false); }
SourceRect SmallCell(unsigned char byte) { return Cell(byte, kSmallFontGrid, true); }

}  // namespace

void CDirectGraphics::DrawLargeText(int x, int y, const char* text) {
  for (int i = 0; text[i] != '\0'; ++i)
    DrawSprite(GetTexture(kFontImage), x + 16 * i, y,
               LargeCell(static_cast<unsigned char>(text[i])), 0xFFFFFFFFu);
}

void CDirectGraphics::DrawSmallText(int x, int y, const char* text, uint32_t colour) {
  BeginSpriteBatch();
  for (int i = 0; text[i] != '\0'; ++i)
    DrawSprite(GetTexture(kFontImage), x + 8 * i, y, SmallCell(static_cast<unsigned char>(text[i])),
               colour);
  EndSpriteBatch();
}

void CDirectGraphics::DrawFontText(int x, int y, const char* text, uint32_t colour) {
  if (!device_) return;
  OpenFonts();
  const int bytes = static_cast<int>(std::strlen(text));
  // Half the height per byte, so a full-width character gets a full height,
  // and 30 pixels to spare; the rest is cut off.
  const int width = textHeight * bytes / 2 + 30;
  render::DrawText(device_, textFont_, text, x, y, width, textHeight, colour);
}

void CDirectGraphics::SelectTextFont(int height) {
  // The five fonts stay open; choosing one makes nothing new.
  OpenFonts();
  textFont_ = nullptr;
  for (int i = 0; i < kFontCount; ++i)
    if (kFontHeights[i] == height) textFont_ = systemFonts_[i];
  textHeight = height;
}
