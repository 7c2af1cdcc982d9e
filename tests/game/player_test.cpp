#include "base/game_files.h"
#include "base/play_input.h"
#include "game/player_control.h"
#include "tests/game/game_fixture.h"

namespace {

constexpr PlayInput kNone{};
constexpr PlayInput kTurn{.turn = true};
constexpr PlayInput kJump{.jump = true};
constexpr PlayInput kBoth{.turn = true, .jump = true};

class Player : public GameTest {
 protected:
  Player() {
    player.x = 320;
    player.y = 240;
  }
};

TEST_F(Player, HeldTurnActsOnceAndAgainAfterRelease) {
  for (int i = 0; i < 3; ++i) UpdatePlayer(kTurn, sounds);
  EXPECT_EQ(player.heading, 1);
  EXPECT_EQ(player.x, 320);
  EXPECT_EQ(player.y, 246);
  UpdatePlayer(kNone, sounds);
  UpdatePlayer(kTurn, sounds);
  EXPECT_EQ(player.heading, 2);
}

TEST_F(Player, TurningSenseFollowsReverseTurn) {
  struct Case {
    int reverseTurn;
    int headings[4];
  };
  const Case cases[] = {{0, {1, 2, 3, 0}}, {1, {3, 2, 1, 0}}};
  for (const Case& c : cases) {
    player.heading = 0;
    player.reverseTurn = c.reverseTurn;
    for (int expected : c.headings) {
      UpdatePlayer(kTurn, sounds);
      UpdatePlayer(kNone, sounds);
      EXPECT_EQ(player.heading, expected) << "reverseTurn " << c.reverseTurn;
    }
  }
}

TEST_F(Player, TurnThenStepThenJumpInTheNewDirection) {
  UpdatePlayer(kBoth, sounds);
  EXPECT_EQ(player.heading, 1);
  EXPECT_EQ(player.x, 320);
  EXPECT_EQ(player.y, 240 + 2 + 64);
  EXPECT_TRUE(Asked(kJumpSound));
  // Held, the jump does not repeat; the first dot lies at the landing point.
  UpdatePlayer(kJump, sounds);
  EXPECT_EQ(player.y, 308);
  ASSERT_FALSE(blockList.empty());
  EXPECT_EQ(blockList[0].x, 320);
  EXPECT_EQ(blockList[0].y, 306);
}

TEST_F(Player, ADotEveryEightFramesFromTheFirst) {
  for (int i = 0; i < 17; ++i) UpdatePlayer(kNone, sounds);
  ASSERT_EQ(blockList.size(), 3u);
  EXPECT_EQ(blockList[0].x, 322);
  EXPECT_EQ(blockList[1].x, 338);
  EXPECT_EQ(blockList[2].x, 354);
  EXPECT_EQ(player.trailClock(), 17);
}

TEST_F(Player, LatchLeftSetFromAnEarlierRunSwallowsTheHeldTurn) {
  rotateLatch = true;
  UpdatePlayer(kTurn, sounds);
  EXPECT_EQ(player.heading, 0);
}

}  // namespace
