#pragma once
#include <cmath>
#include <vector>

// Small synthesis pieces shared by the effects and the music.
namespace synth {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Frequency of a MIDI note number (69 = A 440 Hz).
inline float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Smooths the step of a band-limited saw or pulse at phase t (0..1) with
// phase increment dt, so that high notes do not alias.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
inline float Saw(float phase, float dt) { return 2 * phase - 1 - PolyBlep(phase, dt); }
inline float Pulse(float phase, float dt, float duty) {
  float shifted = phase + 1 - duty;
  shifted -= std::floor(shifted);
  return (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
}

// A phase accumulator in cycles, kept in 0..1.
struct Phase {
  float value = 0;
  float Step(float hz, float rate) {
    float v = value;
    value += hz / rate;
    value -= std::floor(value);
    return v;
  }
};

// One-pole low pass; the high pass is the input less the low pass.
struct OnePole {
  float state = 0;
  float Low(float x, float cutoffHz, float rate) {
    float k = 1 - std::exp(-kTwoPi * cutoffHz / rate);
    state += (x - state) * k;
    return state;
  }
  float High(float x, float cutoffHz, float rate) { return x - Low(x, cutoffHz, rate); }
};

// Ends a one-shot effect: fades of a few milliseconds at both ends so it
// starts and stops without a click, no DC offset, and its peak at peakDb.
void FinishEffect(std::vector<float>& samples, int rate, float fadeInMs, float fadeOutMs,
                  float peakDb);
// Scales so that the largest magnitude becomes peakDb.
void Normalise(std::vector<float>& samples, float peakDb);

}  // namespace synth
