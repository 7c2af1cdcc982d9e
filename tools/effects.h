#pragma once
#include <vector>

// The five sound effects, 16-bit mono at 44.1 kHz once written.
constexpr int kEffectRate = 44100;

struct Effect {
  const char* fileName;  // relative to the game folder
  std::vector<float> samples;
};

// coin04 (pickup chime), metal26_c (orange ball clang), pi47 (grey ball
// blip), pyoro26 (jump), metal20 (death crash).
std::vector<Effect> MakeEffects();
