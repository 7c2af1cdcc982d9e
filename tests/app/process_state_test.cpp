// One process that plays many scripted games, as the tests do: what one game
// leaves behind must not reach the next.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/message_pump.h"
#include "base/game_record.h"
#include "tests/support/harness.h"

namespace {

// Every frame's result and state, from the start of a square-loop run to its
// game over.
std::vector<uint64_t> PlaySquareLoop() {
  harness::Harness h;
  h.SquareLoop();
  h.StartPlay();
  std::vector<uint64_t> frames;
  while (h.game.scene == ScenePlay && h.frame() < 2000) {
    frames.push_back(static_cast<uint64_t>(h.Frame()));
    frames.push_back(harness::StateDigest());
  }
  EXPECT_EQ(h.game.scene, SceneGameOver);
  return frames;
}

TEST(ProcessState, AGameAfterOneWhoseWindowClosedStartsAndPlaysAsTheFirst) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const std::vector<uint64_t> first = PlaySquareLoop();
  {
    harness::Harness h;
    h.SquareLoop();
    h.StartPlay();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(h.Frame(), 0);
    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
    while (PumpMessage()) {
    }
    EXPECT_NE(h.Frame(), 0);
  }
  EXPECT_EQ(PlaySquareLoop(), first);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
