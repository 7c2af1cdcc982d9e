#pragma once
// How much of a read-back picture (0xAARRGGBB, row by row) is drawn on: the
// pixels whose colour is not black, in a rectangle with right and bottom
// exclusive, or in the whole picture.
#include <cstddef>
#include <cstdint>
#include <vector>

inline int LitPixels(const std::vector<uint32_t>& pixels, int width, int left, int top, int right,
                     int bottom) {
  int lit = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      lit += (pixels.at(static_cast<size_t>(y) * width + x) & 0xFFFFFF) != 0;
  return lit;
}

inline int LitPixels(const std::vector<uint32_t>& pixels) {
  int lit = 0;
  for (uint32_t p : pixels) lit += (p & 0xFFFFFF) != 0;
  return lit;
}
