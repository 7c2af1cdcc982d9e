#pragma once

#include "game/play_outcome.h"

struct PlayInput;
struct RunState;

// The figure's step, turn, jump and trail in one play frame; a jump's sound
// is added to `sounds`.
void UpdatePlayer(RunState& run, const PlayInput& in, FrameSounds& sounds);
