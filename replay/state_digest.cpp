#include "replay/state_digest.h"

#include <array>
#include <cstddef>
#include <vector>

#include "base/app_context.h"
#include "base/application.h"
#include "game/run_state.h"

namespace replay {

namespace {

// FNV-1a over the values fed in, eight bytes each, low byte first. A zero
// byte only multiplies the hash by the prime, so a value's zero high bytes are
// taken in one multiplication by a power of it: the same digest in far fewer
// steps, which a crowded field's checkpoint needs once a second.
class Digest {
 public:
  void Add(int64_t value) {
    auto rest = static_cast<uint64_t>(value);
    int bytes = 0;
    for (; rest != 0; rest >>= 8, ++bytes) {
      hash_ ^= rest & 0xFF;
      hash_ *= kPrime;
    }
    hash_ *= kPrimePowers[8 - bytes];
  }
  void Add(const std::vector<int32_t>& values) {
    Add(static_cast<int64_t>(values.size()));
    for (int32_t v : values) Add(v);
  }
  uint64_t value() const { return hash_; }

 private:
  static constexpr uint64_t kPrime = 1099511628211ull;
  static constexpr std::array<uint64_t, 9> kPrimePowers = [] {
    std::array<uint64_t, 9> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * kPrime;
    return powers;
  }();
  uint64_t hash_ = 14695981039346656037ull;
};

uint64_t StateDigest(const RunState& run, bool withPresentation) {
  const CPlayer& player = run.player;
  Digest d;
  const CGame& game = appContext.game;
  for (int64_t v : {int64_t{game.scene}, int64_t{run.playFrames}, int64_t{run.timer},
                    int64_t{run.level}, int64_t{run.paused}}) {
    d.Add(v);
  }
  if (withPresentation) {
    d.Add(game.slowWarning);
    d.Add(game.targetFps);
    d.Add(run.starX);
    d.Add(run.starY);
  }
  for (int64_t v : {int64_t{player.x}, int64_t{player.y}, int64_t{player.heading},
                    int64_t{player.reverseTurn}, int64_t{player.phaseClock}}) {
    d.Add(v);
  }
  d.Add(static_cast<int64_t>(run.blocks.size()));
  for (const CBlock& b : run.blocks) {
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
  d.Add(run.latches.rotate);
  d.Add(run.latches.jump);
  d.Add(run.latches.escape);
  if (appContext.app) d.Add(appContext.app->randState);
  return d.value();
}

}  // namespace

uint64_t RunDigest(const RunState& run) { return StateDigest(run, false); }
uint64_t FullStateDigest(const RunState& run) { return StateDigest(run, true); }

}  // namespace replay
