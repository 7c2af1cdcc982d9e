#pragma once
#include <vector>

// The five sound effects, 16-bit mono at 44.1 kHz once written.
constexpr int kEffectRate = 44100;

// The samples of the effect with this name (one of kEffectSounds): a pickup
// chime, the orange ball's clang, the burst's blip, the jump's spring and the
// death crash. Empty for a name without a maker.
std::vector<float> MakeEffect(const char* name);
