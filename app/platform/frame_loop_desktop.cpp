/*
 * A plain blocking loop: every turn gets the same default, unpaced LoopTurn.
 */
#include "app/platform/frame_loop.h"

namespace platform {

void RunFrameLoop(bool (*turn)(const LoopTurn&), void (*end)()) {
  const LoopTurn unpaced;
  while (turn(unpaced)) {
  }
  end();
}

}  // namespace platform
