#pragma once
#include <string_view>
#include <vector>

// Where text in the game's large pixel glyphs covers a picture, for the logo
// and the title picture; values 0..1 so that it can also be blurred into glows.
class TextMask {
 public:
  TextMask(int width, int height) : width_(width), height_(height), values_(width * height) {}

  // Text at (x, y), each glyph pixel a scale x scale block, glyphs 12 pixels
  // apart before scaling (the glyph's 10 pixels of ink and a gap of 2).
  void AddText(int x, int y, std::string_view text, int scale);
  static int TextWidth(std::string_view text, int scale);

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return values_[static_cast<size_t>(y) * width_ + x];
  }
  // The mask grown by radius pixels (a square neighbourhood).
  TextMask Grown(int radius) const;
  // The mask softened by repeated box blurs of the given radius.
  TextMask Blurred(int radius, int passes) const;

 private:
  int width_, height_;
  std::vector<float> values_;
};
