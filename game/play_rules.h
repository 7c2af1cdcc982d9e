#pragma once

class CGame;

// Escape toggles the pause once per press.
extern bool escapeLatch;
// The Escape latch as at program start.
void ResetPlayRules();

void StartRun(CGame& game);
void UpdatePlay(CGame& game);
// The game window lost the focus: in play, unless PauseOnFocusLoss is 0, the
// run pauses as Escape pauses it, and Escape resumes it once the focus is back.
void PauseForFocusLoss(CGame& game);
