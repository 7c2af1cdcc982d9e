#pragma once
#include <vector>

#include "game/objects.h"

// The presses a run acted on that have not been let go since, so that each
// press of turn, jump or Escape acts once, however long it is held. A run's
// start keeps them: they go on from one run into the next.
struct Latches {
  bool rotate = false;
  bool jump = false;
  bool escape = false;
};

// The field of a run and what its presses left: the play rules are handed
// this value and keep nothing of their own between frames.
struct RunState {
  CPlayer player;
  std::vector<CBlock> blocks;  // oldest first; new blocks are appended
  Latches latches;
};
