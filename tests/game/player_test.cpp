/*
 * Checks how the figure turns, steps, jumps and lays its trail, with one UpdatePlayer call
 * standing for one frame. Each test starts from the run that GameTest sets up, with the figure
 * moved to a known spot, and reads the results back from the shared currentRun. Key latches in
 * currentRun last from call to call, so an input given twice in a row counts as held until a call
 * without it.
 */
#include "base/game_files.h"
#include "base/play_input.h"
#include "game/player_control.h"
#include "screens/run_start.h"
#include "tests/game/game_fixture.h"

namespace {

constexpr PlayInput kNone{};
constexpr PlayInput kTurn{.turn = true};
constexpr PlayInput kJump{.jump = true};
constexpr PlayInput kBoth{.turn = true, .jump = true};

class Player : public GameTest {
 protected:
  Player() {
    currentRun.player.x = 320;
    currentRun.player.y = 240;
  }
};

TEST_F(Player, HeldTurnActsOnceAndAgainAfterRelease) {
  for (int i = 0; i < 3; ++i) UpdatePlayer(currentRun, kTurn, sounds);
  EXPECT_EQ(currentRun.player.heading, 1);
  EXPECT_EQ(currentRun.player.x, 320);
  // Only the first call turns, but all three step two pixels along heading 1: 240 + 3 * 2 = 246.
  EXPECT_EQ(currentRun.player.y, 246);
  UpdatePlayer(currentRun, kNone, sounds);
  UpdatePlayer(currentRun, kTurn, sounds);
  EXPECT_EQ(currentRun.player.heading, 2);
}

TEST_F(Player, TurningSenseFollowsReverseTurn) {
  struct Case {
    int reverseTurn;
    int headings[4];
  };
  const Case cases[] = {{0, {1, 2, 3, 0}}, {1, {3, 2, 1, 0}}};
  for (const Case& c : cases) {
    currentRun.player.heading = 0;
    currentRun.player.reverseTurn = c.reverseTurn;
    for (int expected : c.headings) {
      UpdatePlayer(currentRun, kTurn, sounds);
      // The release clears the latch; without it the next turn would be swallowed.
      UpdatePlayer(currentRun, kNone, sounds);
      EXPECT_EQ(currentRun.player.heading, expected) << "reverseTurn " << c.reverseTurn;
    }
  }
}

TEST_F(Player, TurnThenStepThenJumpInTheNewDirection) {
  UpdatePlayer(currentRun, kBoth, sounds);
  EXPECT_EQ(currentRun.player.heading, 1);
  EXPECT_EQ(currentRun.player.x, 320);
  EXPECT_EQ(currentRun.player.y, 240 + 2 + 64);
  EXPECT_TRUE(Asked(kJumpSound));
  // Held, the jump does not repeat; the first dot lies at the landing point.
  UpdatePlayer(currentRun, kJump, sounds);
  EXPECT_EQ(currentRun.player.y, 308);
  ASSERT_FALSE(currentRun.blocks.empty());
  EXPECT_EQ(currentRun.blocks[0].x, 320);
  EXPECT_EQ(currentRun.blocks[0].y, 306);
}

TEST_F(Player, ADotEveryEightFramesFromTheFirst) {
  // Dots fall in frames 1, 9 and 17, each after that frame's step, so the second lies at 320 + 9 *
  // 2 = 338.
  for (int i = 0; i < 17; ++i) UpdatePlayer(currentRun, kNone, sounds);
  ASSERT_EQ(currentRun.blocks.size(), 3u);
  EXPECT_EQ(currentRun.blocks[0].x, 322);
  EXPECT_EQ(currentRun.blocks[1].x, 338);
  EXPECT_EQ(currentRun.blocks[2].x, 354);
  EXPECT_EQ(currentRun.player.trailClock(), 17);
}

TEST_F(Player, LatchLeftSetFromAnEarlierRunSwallowsTheHeldTurn) {
  currentRun.latches.rotate = true;
  UpdatePlayer(currentRun, kTurn, sounds);
  EXPECT_EQ(currentRun.player.heading, 0);
}

}  // namespace
