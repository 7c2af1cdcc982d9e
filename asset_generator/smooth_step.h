#pragma once
#include <algorithm>

// A smooth step from 0 at edge0 to 1 at edge1.
inline float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
