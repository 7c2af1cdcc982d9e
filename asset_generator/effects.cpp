#include "asset_generator/effects.h"

#include <cmath>
#include <string_view>

#include "asset_generator/asset_random.h"
#include "asset_generator/synth.h"
#include "base/game_files.h"

namespace {
using namespace synth;
constexpr float kRate = kEffectRate;
constexpr float kPeakDb = -1.5f;

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate));
}

// A bell-like tone: fundamental with two soft overtones, struck and decaying.
void AddChimeNote(std::vector<float>& out, float startSec, float hz, float decaySec, float level) {
  for (size_t i = static_cast<size_t>(startSec * kRate); i < out.size(); ++i) {
    float t = i / kRate - startSec;
    float env = std::min(1.0f, t / 0.002f) * std::exp(-t / decaySec);
    float w = kTwoPi * hz * t;
    out[i] += level * env * (std::sin(w) + 0.28f * std::sin(2 * w) + 0.10f * std::sin(3 * w));
  }
}

// Two rising notes and a sparkle above them: the pickup of a green ball.
std::vector<float> Coin() {
  auto out = Silence(0.25f);
  AddChimeNote(out, 0.000f, NoteHz(83), 0.05f, 0.8f);   // B5
  AddChimeNote(out, 0.055f, NoteHz(88), 0.09f, 1.0f);   // E6
  AddChimeNote(out, 0.090f, NoteHz(95), 0.05f, 0.25f);  // B6
  FinishEffect(out, kEffectRate, 1, 12, kPeakDb);
  return out;
}

// Inharmonic partials of a struck metal plate, each ringing for its own time.
struct Partial {
  float ratio, level, decaySec;
};
void AddStrike(std::vector<float>& out, float baseHz, const std::vector<Partial>& partials,
               AssetRandom& random) {
  for (const Partial& p : partials) {
    float phase = static_cast<float>(random.Unit()) * kTwoPi;
    for (size_t i = 0; i < out.size(); ++i) {
      float t = i / kRate;
      out[i] +=
          p.level * std::exp(-t / p.decaySec) * std::sin(kTwoPi * baseHz * p.ratio * t + phase);
    }
  }
}
void AddNoiseBurst(std::vector<float>& out, float level, float decaySec, float cutoffHz,
                   AssetRandom& random, bool highPass) {
  OnePole filter;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = i / kRate;
    float n = static_cast<float>(random.Signed());
    float shaped = highPass ? filter.High(n, cutoffHz, kRate) : filter.Low(n, cutoffHz, kRate);
    out[i] += level * std::exp(-t / decaySec) * shaped;
  }
}

// A bright clang: the orange ball, which also throws the turning around.
std::vector<float> Clang() {
  AssetRandom random(26);
  auto out = Silence(0.4f);
  AddStrike(out, 520,
            {{1.00f, 0.9f, 0.16f},
             {2.32f, 0.7f, 0.12f},
             {2.98f, 0.55f, 0.10f},
             {4.13f, 0.45f, 0.08f},
             {5.40f, 0.30f, 0.06f},
             {6.71f, 0.22f, 0.045f},
             {8.93f, 0.15f, 0.035f}},
            random);
  AddNoiseBurst(out, 0.8f, 0.006f, 3000, random, true);
  FinishEffect(out, kEffectRate, 1, 40, kPeakDb);
  return out;
}

// A short high blip, falling a little in pitch: a grey ball off the trail.
std::vector<float> Blip() {
  auto out = Silence(0.07f);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = i / kRate;
    float hz = 2100 - 500 * t / 0.07f;
    float p = phase.Step(hz, kRate);
    float env = std::exp(-t / 0.025f);
    out[i] = env * (std::sin(kTwoPi * p) + 0.3f * std::sin(3 * kTwoPi * p));
  }
  FinishEffect(out, kEffectRate, 1, 8, kPeakDb);
  return out;
}

// A springy upward sweep with a wobble: the jump.
std::vector<float> Spring() {
  const float length = 0.2f;
  auto out = Silence(length);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = i / kRate;
    float hz = 240 * std::pow(4.0f, t / length) * (1 + 0.07f * std::sin(kTwoPi * 32 * t));
    float p = phase.Step(hz, kRate);
    float env = std::min(1.0f, t / 0.006f) * (1 - 0.5f * t / length);
    out[i] = env * (std::sin(kTwoPi * p) + 0.22f * std::sin(3 * kTwoPi * p) +
                    0.08f * std::sin(5 * kTwoPi * p));
  }
  FinishEffect(out, kEffectRate, 2, 35, kPeakDb);
  return out;
}

// A heavy crash: a falling thump, low metal ringing and a long noise tail,
// driven a little into saturation.
std::vector<float> Crash() {
  AssetRandom random(20);
  auto out = Silence(0.8f);
  Phase thump;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = i / kRate;
    float hz = 40 + 110 * std::exp(-t / 0.05f);
    out[i] += 1.2f * std::exp(-t / 0.16f) * std::sin(kTwoPi * thump.Step(hz, kRate));
  }
  AddStrike(out, 150,
            {{1.00f, 0.45f, 0.30f},
             {1.47f, 0.40f, 0.26f},
             {2.09f, 0.35f, 0.22f},
             {2.56f, 0.30f, 0.18f},
             {3.37f, 0.25f, 0.14f},
             {4.61f, 0.18f, 0.10f}},
            random);
  AddNoiseBurst(out, 1.0f, 0.22f, 2500, random, false);
  AddNoiseBurst(out, 0.35f, 0.05f, 4000, random, true);
  for (float& s : out) s = std::tanh(1.6f * s);
  FinishEffect(out, kEffectRate, 1, 80, kPeakDb);
  return out;
}
}  // namespace

std::vector<float> MakeEffect(const char* name) {
  const struct {
    const char* name;
    std::vector<float> (*make)();
  } kMakers[] = {{kGreenSound, Coin},
                 {kOrangeSound, Clang},
                 {kBurstSound, Blip},
                 {kJumpSound, Spring},
                 {kDeathSound, Crash}};
  for (const auto& maker : kMakers)
    if (std::string_view(maker.name) == name) return maker.make();
  return {};
}
