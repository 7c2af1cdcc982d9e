#pragma once

class CGame;

// Every run starts here: the title, a replay (watched, checked by --verify or
// given on the command line), the tests and the benchmarks. The title is left
// with the music started, the play rules set the run's start (from the record
// as it stands, which decides the guide), and the replay session learns that a
// run began: a recording starts, or a replay's run takes its recorded latches.
void StartRun(CGame& game);
