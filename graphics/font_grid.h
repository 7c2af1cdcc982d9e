#pragma once
// Where the glyphs stand in the bitmap font, data\font.dds. The game cuts its
// cells by these numbers, the asset generator paints the glyphs by them, and
// the real-window tests read them from this file to read the screen's text.

struct FontGrid {
  int size;   // a cell is size x size texels
  int pitch;  // from one cell to the next, across and down
  int top;    // y of row 0
};
constexpr FontGrid kLargeFontGrid{16, 17, 0};
constexpr FontGrid kSmallFontGrid{8, 9, 64};

// Row 0 holds "A" to "Z", row 1 "a" to "z", row 2 these from column 0: the
// space, the digits and signs. The large grid stops three cells short.
constexpr const char kFontRowTwo[] = " 0123456789+-*/:._()[]!?><{}@";
constexpr int kLargeRowTwoCells = 26;
