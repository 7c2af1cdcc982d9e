#pragma once

namespace platform {

// What the loop tells each turn of the program.
struct LoopTurn {
  // The turn must not wait: a browser calls it once for every animation frame
  // of the page, and a wait would stall the page. The turn then runs a game
  // frame only when one is due.
  bool paced = false;
  // Paced: how far apart the page's animation frames come, in milliseconds.
  double frameIntervalMs = 0.0;
  // Paced: the animation frames had stopped (the page was in the background)
  // and this is the first one since.
  bool resumed = false;
};

// Runs the program's turns until one returns false, then `end` once. On the
// desktop the turns follow each other at once (a game frame waits for its own
// deadline) and this returns after `end`; in a browser it never returns: the
// page calls the turns, so what follows the last turn belongs in `end`.
void RunFrameLoop(bool (*turn)(const LoopTurn&), void (*end)());

}  // namespace platform
