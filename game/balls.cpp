/*
 * Places new balls and moves the blocks one step per unpaused play frame. The contact test runs
 * after the move, so the Hit or Rebound it sets is taken up here a step later. Finished blocks are
 * only marked, as Expired or by removeFlag, and leave the list elsewhere.
 */
#include "game/balls.h"

#include <cstdlib>

#include "base/application.h"
#include "game/field.h"
#include "game/run_state.h"

namespace {

constexpr int kSpawnWidth = 620;
constexpr int kSpawnHeight = 460;
constexpr int kBurstSteps = 16;
constexpr int kArmingSteps = 24;
constexpr int kReboundPhase = 20;

}  // namespace

void SpawnBall(RunState& run, int kind) {
  CApprication& app = *run.generator;
  // AddBlock draws further numbers, so the order of draws decides what a seed replays.
  const int first = app.AppRandom();
  const int second = app.AppRandom();
  // The first draw places the ball vertically, the second horizontally.
  AddBlock(run, second % kSpawnWidth, first % kSpawnHeight, kind);
}

void MoveBlock(CBlock& block) {
  if (block.state == Hit) {
    block.phaseClock = 0;
    block.state = Bursting;
  }
  if (block.state == Bursting) {
    block.phaseClock += 1;
    for (std::size_t i = 0; i < block.fragX.size(); ++i) {
      block.fragX[i] += block.fragVX[i];
      block.fragY[i] += block.fragVY[i];
    }
    // The step that finds Hit already counts as 1, so the flag comes on the 17th.
    if (block.phaseClock > kBurstSteps) block.removeFlag = 1;
    return;
  }

  const int before = block.state;
  block.x += block.vx;
  block.y += block.vy;
  if (block.x < 0) {
    block.x = 0;
    // Setting the sign, not flipping it, always sends the block inward.
    block.vx = std::abs(block.vx);
  }
  if (block.y < 0) {
    block.y = 0;
    block.vy = std::abs(block.vy);
  }
  if (block.x > kWallRight) {
    block.x = kWallRight;
    block.vx = -std::abs(block.vx);
  }
  if (block.y > kWallBottom) {
    block.y = kWallBottom;
    block.vy = -std::abs(block.vy);
  }

  if (block.kind == Grey && before == Rebound) {
    block.state = Arming;
    // The clock leaves this step at 21 and reaches 25 on the fifth, so the ball is Active again on
    // the sixth.
    block.phaseClock = kReboundPhase;
  }
  if (block.state == Arming && block.phaseClock > kArmingSteps) {
    block.state = Active;
    block.phaseClock = 0;
  } else {
    block.phaseClock += 1;
  }

  // Tested before the decrement: a life of 50 expires on the 52nd step.
  if (block.life < 0) block.state = Expired;
  block.life -= 1;
}

// Here beside MoveBlock, so that the compiler can fold the step into the loop
// over a long list.
bool MoveBlocks(std::vector<CBlock>& blocks) {
  bool burstEnded = false;
  for (CBlock& block : blocks) {
    MoveBlock(block);
    burstEnded = burstEnded || block.removeFlag != 0;
  }
  return burstEnded;
}
