#pragma once

class CGame;

// Escape toggles the pause once per press.
extern bool escapeLatch;

void StartRun(CGame& game);
void UpdatePlay(CGame& game);
