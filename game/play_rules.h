#pragma once
#include <cstdint>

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
// level, the seed, the stars, the figure and an empty field.
void StartRun(CGame& game);
// One play frame on the frame's input; true when the frame reached the figure
// and so acted on turn and jump (a paused frame, or one given up, does not).
[[nodiscard]] bool UpdatePlay(CGame& game, const PlayInput& in);
// The game window lost the focus: in play, unless PauseOnFocusLoss is 0, the
// run pauses as Escape pauses it, and Escape resumes it once the focus is back.
void PauseForFocusLoss(CGame& game);
