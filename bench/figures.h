#pragma once
// Order statistics of measured values, and the line a ratio is printed on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

// The smallest value that at least a share p of the values do not exceed.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index =
      static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())) - 1);
  return values[std::min(index, values.size() - 1)];
}

// "what: min / median / max" of the values, as the README's tables give them.
inline void PrintSpread(const char* what, const std::vector<double>& values, const char* unit) {
  if (values.empty()) return;
  std::printf("%-44s min %8.3f  median %8.3f  max %8.3f %s\n", what,
              *std::min_element(values.begin(), values.end()), Percentile(values, 0.5),
              *std::max_element(values.begin(), values.end()), unit);
}

}  // namespace bench
