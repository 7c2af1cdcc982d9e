#pragma once

// Each press of turn or jump acts once, however long it is held.
extern bool rotateLatch;
extern bool jumpLatch;
// Both latches as at program start.
void ResetPlayerControl();

void UpdatePlayer();
