#pragma once
#include <array>
#include <cstdint>

// The game's own pixel alphabet: every glyph is 5 pixels wide and 8 rows high
// (capitals and digits on rows 0 to 6, descenders on row 7).
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 8;

struct Glyph {
  char ch;
  std::array<const char*, kGlyphHeight> rows;  // '#' is ink
};

// The glyph of ch, or nullptr when the alphabet has none.
const Glyph* FindGlyph(char ch);

// A glyph as a bit mask of size x size pixels, 16-bit rows, bit x for column x.
using GlyphMask16 = std::array<uint16_t, 16>;
// The small 8 x 8 form: the glyph drawn from column 1.
GlyphMask16 SmallGlyphMask(const Glyph& glyph);
// The large 16 x 16 form: the glyph doubled with corner smoothing (Scale2x),
// so diagonals stay crisp steps instead of 2-pixel blocks, centred across.
GlyphMask16 LargeGlyphMask(const Glyph& glyph);
