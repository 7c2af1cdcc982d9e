#include "base/game_files.h"
#include "game/player_control.h"
#include "input/direct_input.h"
#include "tests/game/game_fixture.h"

namespace {

class Player : public GameTest {
 protected:
  explicit Player(harness::Options options = {}) : GameTest(options) {
    player.x = 320;
    player.y = 240;
  }
  void Set(Key key, bool down) { h.input->KeyEvent(key, down); }
};

TEST_F(Player, HeldTurnActsOnceAndAgainAfterRelease) {
  Set(Key::Z, true);
  for (int i = 0; i < 3; ++i) UpdatePlayer();
  EXPECT_EQ(player.heading, 1);
  EXPECT_EQ(player.x, 320);
  EXPECT_EQ(player.y, 246);
  Set(Key::Z, false);
  UpdatePlayer();
  Set(Key::Space, true);
  UpdatePlayer();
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
      Set(Key::Z, true);
      UpdatePlayer();
      Set(Key::Z, false);
      UpdatePlayer();
      EXPECT_EQ(player.heading, expected) << "reverseTurn " << c.reverseTurn;
    }
  }
}

TEST_F(Player, TurnThenStepThenJumpInTheNewDirection) {
  Set(Key::Z, true);
  Set(Key::X, true);
  UpdatePlayer();
  EXPECT_EQ(player.heading, 1);
  EXPECT_EQ(player.x, 320);
  EXPECT_EQ(player.y, 240 + 2 + 64);
  EXPECT_TRUE(h.Played(kJumpSound));
  // Held, the jump does not repeat; the first dot lies at the landing point.
  UpdatePlayer();
  EXPECT_EQ(player.y, 308);
  ASSERT_FALSE(blockList.empty());
  EXPECT_EQ(blockList[0].x, 320);
  EXPECT_EQ(blockList[0].y, 306);
}

TEST_F(Player, ADotEveryEightFramesFromTheFirst) {
  for (int i = 0; i < 17; ++i) UpdatePlayer();
  ASSERT_EQ(blockList.size(), 3u);
  EXPECT_EQ(blockList[0].x, 322);
  EXPECT_EQ(blockList[1].x, 338);
  EXPECT_EQ(blockList[2].x, 354);
  EXPECT_EQ(player.trailClock(), 17);
}

TEST_F(Player, LatchLeftSetFromAnEarlierRunSwallowsTheHeldTurn) {
  rotateLatch = true;
  Set(Key::Z, true);
  UpdatePlayer();
  EXPECT_EQ(player.heading, 0);
}

class PlayerWithJoystick : public Player {
 protected:
  static harness::Options WithJoystick() {
    harness::Options options;
    options.joystick = true;
    return options;
  }
  PlayerWithJoystick() : Player(WithJoystick()) {}
};

TEST_F(PlayerWithJoystick, InactiveWindowIgnoresKeysButNotTheJoystick) {
  h.input->SetWindowActive(false);
  Set(Key::Z, true);
  Set(Key::X, true);
  h.input->Poll();
  UpdatePlayer();
  EXPECT_EQ(player.heading, 0);
  EXPECT_EQ(player.x, 322);

  h.joystick->buttons = {.button1 = true, .button2 = true};
  h.input->Poll();
  UpdatePlayer();
  EXPECT_EQ(player.heading, 1);
  EXPECT_EQ(player.y, 240 + 66);
}

}  // namespace
