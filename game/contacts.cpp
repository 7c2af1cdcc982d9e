#include "game/contacts.h"

#include "app/app_context.h"
#include "app/game_files.h"
#include "game/objects.h"
#include "sound/direct_sound.h"

namespace {

constexpr int kBox = 16;
constexpr int kCoreInset = 4;
constexpr int kGreenTime = 280;
constexpr int kOrangeTime = 600;
constexpr int kTimerCap = 1440;
// The figure survives while -16 <= x <= 640 and -16 <= y <= 480.
constexpr int kFieldMargin = 16;
constexpr int kFieldWidth = 640;
constexpr int kFieldHeight = 480;

// Half-open ranges [a0, a1) and [b0, b1) share at least one pixel.
bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

struct Box {
  int left, top, right, bottom;
  bool Touches(const Box& other) const {
    return Overlap(left, right, other.left, other.right) &&
           Overlap(top, bottom, other.top, other.bottom);
  }
};

Box Core(const CObjectBase& object) {
  return {object.x + kCoreInset, object.y + kCoreInset, object.x + kBox - kCoreInset,
          object.y + kBox - kCoreInset};
}

Box Full(int x, int y) { return {x, y, x + kBox, y + kBox}; }

void Collect(CGame& game, const CBlock& block) {
  if (block.kind == Green) {
    game.timer += kGreenTime;
    appContext.sound->PlaySound(kGreenSound);
  } else {
    player.reverseTurn = 1 - player.reverseTurn;
    appContext.sound->PlaySound(kOrangeSound);
    game.timer += kOrangeTime;
  }
}

bool LeftField() {
  return player.x < -kFieldMargin || player.x > kFieldWidth || player.y < -kFieldMargin ||
         player.y > kFieldHeight;
}

// The dot is struck and the ball turns back along one axis: it takes back
// that axis's step and reverses that axis's speed.
void TurnBack(CBlock& ball, CBlock& dot, int32_t CObjectBase::*position,
              int32_t CObjectBase::*speed) {
  appContext.sound->PlaySound(kBurstSound);
  dot.state = Hit;
  ball.*position -= ball.*speed;
  ball.*speed = -(ball.*speed);
  ball.state = Rebound;
}

// The first active grey ball in list order that touches an armed or active
// dot, with the first such dot, rebounds; one rebound per frame at most.
void ReboundOnce() {
  for (CBlock& ball : blockList) {
    if (ball.kind != Grey || ball.state != Active) continue;
    const Box xUndone = Full(ball.x - ball.vx, ball.y);
    const Box yUndone = Full(ball.x, ball.y - ball.vy);
    for (CBlock& dot : blockList) {
      if (dot.kind != Trail || (dot.state != Arming && dot.state != Active)) continue;
      const Box dotBox = Full(dot.x, dot.y);
      // Still touching with the horizontal move taken back: the vertical move
      // brought the ball in, so the vertical speed turns.
      if (dotBox.Touches(xUndone)) return TurnBack(ball, dot, &CObjectBase::y, &CObjectBase::vy);
      if (dotBox.Touches(yUndone)) return TurnBack(ball, dot, &CObjectBase::x, &CObjectBase::vx);
    }
  }
}

}  // namespace

ContactOutcome TestContacts(CGame& game) {
  ContactOutcome outcome = None;
  const Box playerCore = Core(player);

  for (std::size_t i = 0; i < blockList.size();) {
    const CBlock& block = blockList[i];
    if (block.state != Active) {
      ++i;
      continue;
    }
    if ((block.kind == Trail || block.kind == Grey) && playerCore.Touches(Core(block))) {
      outcome = Death;
    }
    if ((block.kind == Green || block.kind == Orange) &&
        playerCore.Touches(Full(block.x, block.y))) {
      Collect(game, block);
      // A pickup met later in the scan still counts, but it never cancels a
      // deadly contact of the same frame.
      if (outcome != Death) outcome = Pickup;
      RemoveBlock(i);
      continue;
    }
    ++i;
  }

  if (game.timer > kTimerCap) game.timer = kTimerCap;

  for (std::size_t i = 0; i < blockList.size();) {
    if (blockList[i].state == Expired) {
      RemoveBlock(i);
    } else {
      ++i;
    }
  }

  if (LeftField()) outcome = Death;

  ReboundOnce();
  return outcome;
}
