#include "game/contacts.h"

#include "base/game_files.h"
#include "game/field.h"
#include "game/field_box.h"
#include "game/objects.h"
#include "game/rebound_search.h"
#include "game/run_state.h"

namespace {

constexpr int kCoreInset = 4;
constexpr int kGreenTime = 280;
constexpr int kOrangeTime = 600;
constexpr int kTimerCap = 1440;
// The figure survives while -16 <= x <= 640 and -16 <= y <= 480.
constexpr int kFieldMargin = 16;

Box Core(const CObjectBase& object) {
  return {object.x + kCoreInset, object.y + kCoreInset, object.x + kBlockSize - kCoreInset,
          object.y + kBlockSize - kCoreInset};
}

void Collect(RunState& run, const CBlock& block, FrameSounds& sounds) {
  if (block.kind == Green) {
    run.timer += kGreenTime;
    sounds.push_back(kGreenSound);
  } else {
    run.player.reverseTurn = 1 - run.player.reverseTurn;
    sounds.push_back(kOrangeSound);
    run.timer += kOrangeTime;
  }
}

bool LeftField(const CPlayer& player) {
  return player.x < -kFieldMargin || player.x > kFieldWidth || player.y < -kFieldMargin ||
         player.y > kFieldHeight;
}

// The dot is struck and the ball turns back along one axis: it takes back
// that axis's step and reverses that axis's speed.
void TurnBack(CBlock& ball, CBlock& dot, int32_t CObjectBase::*position,
              int32_t CObjectBase::*speed, FrameSounds& sounds) {
  sounds.push_back(kBurstSound);
  dot.state = Hit;
  ball.*position -= ball.*speed;
  ball.*speed = -(ball.*speed);
  ball.state = Rebound;
}

// The first active grey ball in list order that touches an armed or active
// dot, with the first such dot, rebounds; one rebound per frame at most.
void ReboundOnce(ReboundSearch& search, std::vector<CBlock>& blocks, FrameSounds& sounds) {
  std::size_t ballPlace = 0;
  std::size_t dotPlace = 0;
  if (!search.Find(ballPlace, dotPlace)) return;
  CBlock& ball = blocks[ballPlace];
  CBlock& dot = blocks[dotPlace];
  // Still touching with the horizontal move taken back: the vertical move
  // brought the ball in, so the vertical speed turns.
  if (Full(dot.x, dot.y).Touches(XUndone(ball)))
    return TurnBack(ball, dot, &CObjectBase::y, &CObjectBase::vy, sounds);
  TurnBack(ball, dot, &CObjectBase::x, &CObjectBase::vx, sounds);
}

}  // namespace

ContactOutcome TestContacts(RunState& run, FrameSounds& sounds) {
  static ReboundSearch search;  // kept only for its storage
  ContactOutcome outcome = None;
  const Box playerCore = Core(run.player);

  // One pass over the list makes the contact scan, removes the expired
  // blocks and offers the rest to the rebound search at the places they
  // keep. Expired blocks take no part in any contact, so removing them in
  // the same pass, and not in one of their own after the timer's cap, leaves
  // every outcome as it was.
  search.Start();
  SweepBlocks(run.blocks, [&](const CBlock& block, std::size_t place) {
    if (block.state == Expired) return false;
    if (block.state == Active) {
      if ((block.kind == Trail || block.kind == Grey) && playerCore.Touches(Core(block))) {
        outcome = Death;
      }
      if ((block.kind == Green || block.kind == Orange) &&
          playerCore.Touches(Full(block.x, block.y))) {
        Collect(run, block, sounds);
        // A pickup met later in the scan still counts, but it never cancels a
        // deadly contact of the same frame.
        if (outcome != Death) outcome = Pickup;
        return false;
      }
    }
    search.Offer(place, block);
    return true;
  });

  if (run.timer > kTimerCap) run.timer = kTimerCap;
  if (LeftField(run.player)) outcome = Death;

  ReboundOnce(search, run.blocks, sounds);
  return outcome;
}
