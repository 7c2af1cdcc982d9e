#pragma once
#include <cstdint>

#include "game/play_outcome.h"

class CApprication;
class CGame;
struct PlayInput;
struct RunState;

// Players whose best time is still short are shown how to play.
constexpr uint32_t kTutorialRecord = 800;

// The countdown a run starts with, in frames.
constexpr int kStartTimer = 999;

// What a run starts from, set by the start of a run (StartRun in
// screens/run_start.h): the countdown, the level, the generator seeded from
// the game's start seed, the stars, the figure and an empty field; the best
// time it starts with decides whether it shows the guide.
void SetRunStart(CGame& game, RunState& run, uint32_t record, CApprication& generator);
// One play frame on the frame's input.
[[nodiscard]] PlayOutcome UpdatePlay(RunState& run, const PlayInput& in);
