#include "base/present_point.h"

#include <algorithm>

uint32_t PresentPoint::Next(uint32_t workMs) {
  const auto work = static_cast<uint8_t>(std::min(workMs, kLatestMs));
  frames_[work_[next_]] -= 1;
  frames_[work] += 1;
  work_[next_] = work;
  next_ = (next_ + 1) % kFrames;
  // Past the longest work that more than the late frames reached.
  int reached = 0;
  uint32_t longest = kLatestMs;
  for (; longest > 0; --longest) {
    reached += frames_[longest];
    if (reached > kLateFrames) break;
  }
  const uint32_t wanted = std::min(longest + 1, kLatestMs);
  if (wanted > pointMs_ || (wanted < pointMs_ && !Reached(pointMs_ - 1))) pointMs_ = wanted;
  return pointMs_;
}

bool PresentPoint::Reached(uint32_t workMs) const {
  for (uint32_t ms = workMs; ms <= kLatestMs; ++ms)
    if (frames_[ms] > 0) return true;
  return false;
}
