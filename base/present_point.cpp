#include "base/present_point.h"

#include <algorithm>
#include <functional>

static_assert(PresentPoint::kLatestUs <= UINT16_MAX, "the window keeps work as 16 bits");

uint32_t PresentPoint::Next(uint32_t workUs) {
  work_[next_] = static_cast<uint16_t>(std::min(workUs, kLatestUs));
  next_ = (next_ + 1) % kFrames;
  // The longest work of the window once the late frames are left out: the
  // last of the longest kLateFrames + 1, kept in falling order.
  std::array<uint16_t, kLateFrames + 1> longest{};
  for (const uint16_t work : work_) {
    if (work <= longest.back()) continue;
    auto at = std::upper_bound(longest.begin(), longest.end(), work, std::greater<>());
    std::move_backward(at, longest.end() - 1, longest.end());
    *at = work;
  }
  const uint32_t wanted = std::min(longest.back() + kMarginUs, kLatestUs);
  // Out at once, as the frames that need it present late until it is there;
  // in by small steps.
  pointUs_ =
      wanted >= pointUs_ ? wanted : std::max(wanted, pointUs_ - std::min(pointUs_, kStepInUs));
  return pointUs_;
}
