#pragma once

#include "game/run_state.h"

class CGame;

// The run the game plays, or the last one it played: the play rules and the
// replay are handed it, the screens draw it. Every run is a new value.
extern RunState currentRun;
// No run yet, as at program start.
void ResetCurrentRun();

// Every run starts here: the title, a replay (watched, checked by --verify or
// given on the command line), the tests and the benchmarks. The title is left
// with the music started, the play rules set a new run's start (from the
// record as it stands, which decides the guide; the latches go on from the
// run before), and the replay session learns that a run began: a recording
// starts, or a replay's run takes its recorded latches.
void StartRun(CGame& game);
