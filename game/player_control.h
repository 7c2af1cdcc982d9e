#pragma once

#include "game/play_outcome.h"

struct PlayInput;

// Each press of turn or jump acts once, however long it is held.
extern bool rotateLatch;
extern bool jumpLatch;
// Both latches as at program start.
void ResetPlayerControl();

// The figure's step, turn, jump and trail in one play frame; a jump's sound
// is added to `sounds`.
void UpdatePlayer(const PlayInput& in, FrameSounds& sounds);
