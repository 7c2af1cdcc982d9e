/*
 * Steps the figure through one play frame: a new turn press changes the heading first, so the
 * step, jump and trail block that follow already use it.
 */
#include "game/player_control.h"

#include "base/game_files.h"
#include "base/play_input.h"
#include "game/objects.h"
#include "game/run_state.h"

namespace {

constexpr int kStep = 2;
constexpr int kJump = 64;
constexpr int kTrailInterval = 8;

void MoveAlongHeading(CPlayer& player, int distance) {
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

void UpdatePlayer(RunState& run, const PlayInput& in, FrameSounds& sounds) {
  CPlayer& player = run.player;
  Latches& latches = run.latches;
  const bool turn = in.turn;
  const bool jump = in.jump;

  if (turn && !latches.rotate) {
    // Adding 3 modulo 4 turns one back without going negative: heading 0 becomes 3.
    player.heading = player.reverseTurn == 0 ? (player.heading + 1) % 4 : (player.heading + 3) % 4;
    latches.rotate = true;
  }
  MoveAlongHeading(player, kStep);
  // The jump adds to the step, so this frame covers 2 + 64 = 66.
  if (jump && !latches.jump) {
    latches.jump = true;
    sounds.push_back(kJumpSound);
    MoveAlongHeading(player, kJump);
  }
  if (!turn) latches.rotate = false;
  if (!jump) latches.jump = false;

  // Laid where the figure stands after the step and any jump.
  if (player.trailClock() % kTrailInterval == 0) AddBlock(run, player.x, player.y, Trail);
  // Counted after the test, so a clock at 0 lays a block at once, then at 8 and 16.
  player.trailClock() += 1;
}
