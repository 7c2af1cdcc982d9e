#include "game/objects.h"

#include "base/application.h"
#include "game/run_state.h"

namespace {

constexpr int kFragments = 4;
constexpr int kBallPhase = 16;
constexpr int kBallLife = 1800;
constexpr int kGreyLife = 999999;
constexpr int kGreySpeed = 3;
constexpr int kTrailLifePerLevel = 5;

// Fragment speeds run from -3 to +2: the range is one short on the plus side.
int FragmentSpeed(CApprication& app) { return app.AppRandom() % 6 - 3; }

}  // namespace

void InitBlock(RunState& run, CBlock& block, int x, int y, int kind) {
  CApprication& app = *run.generator;
  block.x = x;
  block.y = y;
  block.kind = kind;
  block.vx = 0;
  block.vy = 0;
  block.state = Arming;
  block.removeFlag = 0;
  // Every block takes its fragments' draws, burst or not, so the generator
  // moves on by the same count whatever becomes of the block.
  for (int i = 0; i < kFragments; ++i) {
    block.fragX.push_back(x);
    block.fragY.push_back(y);
    block.fragVX.push_back(FragmentSpeed(app));
    block.fragVY.push_back(FragmentSpeed(app));
  }
  switch (kind) {
    case Trail:
      block.phaseClock = 0;
      block.life = run.level * kTrailLifePerLevel;
      break;
    case Green:
    case Orange:
      block.phaseClock = kBallPhase;
      block.life = kBallLife;
      break;
    case Grey:
      block.phaseClock = kBallPhase;
      block.vx = app.AppRandom() % 2 != 0 ? kGreySpeed : -kGreySpeed;
      block.vy = app.AppRandom() % 2 != 0 ? kGreySpeed : -kGreySpeed;
      block.life = kGreyLife;
      break;
    default:
      break;
  }
}

void AddBlock(RunState& run, int x, int y, int kind) {
  run.blocks.emplace_back();
  InitBlock(run, run.blocks.back(), x, y, kind);
}
