#pragma once
#include <vector>

#include "game/objects.h"

class CApprication;

// The presses a run acted on that have not been let go since, so that each
// press of turn, jump or Escape acts once, however long it is held. A run's
// start keeps them: they go on from one run into the next.
struct Latches {
  bool rotate = false;
  bool jump = false;
  bool escape = false;
};

// Everything a run is: its clocks, the figure, the blocks, what its presses
// left and the generator it draws from. The play rules are handed this value
// and keep nothing of their own between frames; the play scene draws it.
struct RunState {
  int playFrames = 0;  // the play frame being stepped, from 1: the run's time
  int timer = 0;       // the countdown; the run ends when it runs out
  int level = 0;       // rises with the run's time; the higher, the longer a trail dot laid lives
  bool paused = false;
  // The run shows the guide: set when it starts, from the record it starts with.
  bool guideShown = false;
  // The background's stars, which the drawing moves.
  std::vector<int> starX;
  std::vector<int> starY;
  CPlayer player;
  std::vector<CBlock> blocks;  // oldest first; new blocks are appended
  Latches latches;
  // The game's own generator, which stays the application object's (the
  // replay's digest takes its state); set at the run's start.
  CApprication* generator = nullptr;
};
