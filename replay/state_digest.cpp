#include "replay/state_digest.h"

#include <vector>

#include "base/app_context.h"
#include "base/application.h"
#include "game/objects.h"
#include "game/play_rules.h"
#include "game/player_control.h"

namespace replay {

namespace {

// FNV-1a over the values fed in, eight bytes each.
class Digest {
 public:
  void Add(int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<uint8_t>(value >> (8 * i));
      hash_ *= 1099511628211ull;
    }
  }
  void Add(const std::vector<int32_t>& values) {
    Add(static_cast<int64_t>(values.size()));
    for (int32_t v : values) Add(v);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

uint64_t StateDigest(bool withPresentation) {
  Digest d;
  const CGame& game = appContext.game;
  for (int64_t v : {int64_t{game.scene}, int64_t{game.playFrames}, int64_t{game.timer},
                    int64_t{game.level}, int64_t{game.paused}}) {
    d.Add(v);
  }
  if (withPresentation) {
    d.Add(game.slowWarning);
    d.Add(game.targetFps);
    d.Add(game.starX);
    d.Add(game.starY);
  }
  for (int64_t v : {int64_t{player.x}, int64_t{player.y}, int64_t{player.heading},
                    int64_t{player.reverseTurn}, int64_t{player.phaseClock}}) {
    d.Add(v);
  }
  d.Add(static_cast<int64_t>(blockList.size()));
  for (const CBlock& b : blockList) {
    for (int64_t v :
         {int64_t{b.x}, int64_t{b.y}, int64_t{b.vx}, int64_t{b.vy}, int64_t{b.state},
          int64_t{b.kind}, int64_t{b.phaseClock}, int64_t{b.life}, int64_t{b.removeFlag}}) {
      d.Add(v);
    }
    d.Add(b.fragX);
    d.Add(b.fragY);
    d.Add(b.fragVX);
    d.Add(b.fragVY);
  }
  d.Add(rotateLatch);
  d.Add(jumpLatch);
  d.Add(escapeLatch);
  if (appContext.app) d.Add(appContext.app->randState);
  return d.value();
}

}  // namespace

uint64_t RunDigest() { return StateDigest(false); }
uint64_t FullStateDigest() { return StateDigest(true); }

}  // namespace replay
