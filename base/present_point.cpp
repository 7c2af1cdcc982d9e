#include "base/present_point.h"

#include <algorithm>

uint32_t PresentPoint::Next(uint32_t workMs) {
  const uint32_t needed = std::min(workMs + 1, kLatestMs);
  if (needed > pointMs_) {
    pointMs_ = needed;
    neededSinceMove_ = 0;
    framesSinceMove_ = 0;
    return pointMs_;
  }
  neededSinceMove_ = std::max(neededSinceMove_, needed);
  if (++framesSinceMove_ == kSettleFrames) {
    if (neededSinceMove_ < pointMs_) pointMs_ -= 1;
    neededSinceMove_ = 0;
    framesSinceMove_ = 0;
  }
  return pointMs_;
}
