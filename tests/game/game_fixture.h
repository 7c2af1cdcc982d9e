#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/application.h"
#include "game/objects.h"
#include "game/play_rules.h"
#include "game/record.h"
#include "screens/run_start.h"
#include "tests/support/harness.h"

// A block of `kind` made the game's way, then put in the given state.
inline CBlock MakeBlock(int kind, int state, int x, int y) {
  CBlock block;
  InitBlock(currentRun, block, x, y, kind);
  block.state = state;
  return block;
}

// The generator's values after `skip` draws from `seed`.
inline std::vector<int> Draws(uint32_t seed, int skip, int count) {
  FakeFrameTiming timing;
  CApprication reference(timing);
  reference.SeedRandom(seed);
  for (int i = 0; i < skip; ++i) reference.AppRandom();
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(reference.AppRandom());
  return values;
}

// A game set up headless as a run leaves it at its start, before any play frame.
class GameTest : public testing::Test {
 protected:
  explicit GameTest(harness::Options options = {}) : h(options) {
    h.game.startSeed = 151;
    StartRun(h.game);
  }

  // The effects asked for by the rules called directly, in order.
  bool Asked(const char* sound) const {
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const char* asked) { return std::string(asked) == sound; });
  }

  harness::Harness h;
  FrameSounds sounds;
};
