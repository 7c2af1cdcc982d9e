#pragma once
#include <cstdint>

#include "game/play_outcome.h"

class CGame;
struct PlayInput;

// Players whose best time is still short are shown how to play.
constexpr uint32_t kTutorialRecord = 800;

// Escape toggles the pause once per press.
extern bool escapeLatch;
// The Escape latch as at program start.
void ResetPlayRules();

// Every run starts here, from SceneStart (the title, a replay's check and the
// tests' harness put the game there) or called directly: the countdown, the
// level, the seed, the stars, the figure and an empty field; the best time
// it starts with decides whether it shows the guide.
void StartRun(CGame& game, uint32_t record);
// One play frame on the frame's input.
[[nodiscard]] PlayOutcome UpdatePlay(CGame& game, const PlayInput& in);
