#pragma once
#include <cstdint>
#include <vector>

#include "graphics/direct_graphics.h"

// Pixels that are not black in rows 100 to 399, where the screens draw no
// text: what shows there is the title image or the field.
inline int NonBlackPicturePixels(const CDirectGraphics& graphics) {
  const std::vector<uint32_t> pixels = graphics.ReadPixels();
  int count = 0;
  for (std::size_t i = 100 * 640; i < 400 * 640; ++i) count += pixels[i] != 0xFF000000u;
  return count;
}
