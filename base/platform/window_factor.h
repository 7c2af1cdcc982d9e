#pragma once
#include <algorithm>

namespace platform {

// The largest whole multiple of a width x height picture that fits a room of
// roomWidth x roomHeight (a desktop's usable area less the window's frame), at
// least 1; 0 when the room is not known.
constexpr int LargestFittingFactor(int width, int height, int roomWidth, int roomHeight) {
  if (width < 1 || height < 1 || roomWidth < 1 || roomHeight < 1) return 0;
  return std::max(1, std::min(roomWidth / width, roomHeight / height));
}

// The multiple that the client area is for WindowScale `scale`, given the
// largest that fits (0: not known). 1 is the picture's own size, wherever it
// falls; 0 the largest that fits; a larger scale than fits takes the largest
// that does, however large it is, since a window past the desktop puts its
// title bar and the clock out of reach; below 0 as 1.
constexpr int WindowFactor(int scale, int fits) {
  if (scale == 1 || scale < 0) return 1;
  if (scale == 0) return std::max(1, fits);
  if (fits == 0 || scale <= fits) return scale;
  return fits;
}

}  // namespace platform
