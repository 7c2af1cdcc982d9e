#include "game/player_control.h"

#include "base/game_files.h"
#include "base/play_input.h"
#include "game/objects.h"

bool rotateLatch = false;
bool jumpLatch = false;

void ResetPlayerControl() {
  rotateLatch = false;
  jumpLatch = false;
}

namespace {

constexpr int kStep = 2;
constexpr int kJump = 64;
constexpr int kTrailInterval = 8;

void MoveAlongHeading(int distance) {
  switch (player.heading) {
    case 0:
      player.x += distance;
      break;
    case 1:
      player.y += distance;
      break;
    case 2:
      player.x -= distance;
      break;
    default:
      player.y -= distance;
      break;
  }
}

}  // namespace

void UpdatePlayer(const PlayInput& in, FrameSounds& sounds) {
  const bool turn = in.turn;
  const bool jump = in.jump;

  if (turn && !rotateLatch) {
    player.heading = player.reverseTurn == 0 ? (player.heading + 1) % 4 : (player.heading + 3) % 4;
    rotateLatch = true;
  }
  MoveAlongHeading(kStep);
  if (jump && !jumpLatch) {
    jumpLatch = true;
    sounds.push_back(kJumpSound);
    MoveAlongHeading(kJump);
  }
  if (!turn) rotateLatch = false;
  if (!jump) jumpLatch = false;

  // Laid where the figure stands after the step and any jump.
  if (player.trailClock() % kTrailInterval == 0) AddBlock(player.x, player.y, Trail);
  player.trailClock() += 1;
}
