/*
 * Finishes rendered sample buffers: FinishEffect fades the ends, removes the offset and calls
 * Normalise last, since both earlier steps change the peak.
 */
#include "asset_generator/synth.h"

#include <algorithm>
#include <numeric>

namespace synth {

void Normalise(std::vector<float>& samples, float peakDb) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // Silence has no peak to scale by and stays as it is.
  if (peak == 0) return;
  const float gain = DbToGain(peakDb) / peak;
  for (float& s : samples) s *= gain;
}

void FinishEffect(std::vector<float>& samples, int rate, float fadeInMs, float fadeOutMs,
                  float peakDb) {
  const size_t n = samples.size();
  const size_t in = static_cast<size_t>(fadeInMs * rate / 1000),
               out = static_cast<size_t>(fadeOutMs * rate / 1000);
  std::vector<float> window(n, 1.0f);
  for (size_t i = 0; i < n; ++i) {
    // With in = 4 the gains run 0, 0.38, 0.71, 0.92, then 1.
    if (i < in) window[i] = std::sin(0.5f * kPi * i / in);
    // Adding out to i avoids an unsigned n - out, which would wrap when the fade outlasts the
    // buffer.
    if (i + out >= n) window[i] = std::min(window[i], std::sin(0.5f * kPi * (n - 1 - i) / out));
  }
  for (size_t i = 0; i < n; ++i) samples[i] *= window[i];
  // Take the mean out in the shape of the window, so both ends stay at zero.
  const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
  const double weight = std::accumulate(window.begin(), window.end(), 0.0);
  for (size_t i = 0; i < n; ++i) samples[i] -= static_cast<float>(sum / weight) * window[i];
  Normalise(samples, peakDb);
}

}  // namespace synth
