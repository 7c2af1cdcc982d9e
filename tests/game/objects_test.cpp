#include "game/objects.h"

#include "tests/game/game_fixture.h"

namespace {

using Objects = GameTest;

TEST_F(Objects, InitBlockSetsEachKindAndTakesItsDrawsInOrder) {
  struct Case {
    int kind;
    int draws;
    int phaseClock;
    int life;
  };
  const Case cases[] = {
      {Trail, 8, 0, 50}, {Green, 8, 16, 1800}, {Orange, 8, 16, 1800}, {Grey, 10, 16, 999999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    h.app->SeedRandom(151);
    const std::vector<int> draws = Draws(151, 0, c.draws);
    CBlock block;
    InitBlock(block, 5, 6, c.kind);
    EXPECT_EQ(block.x, 5);
    EXPECT_EQ(block.y, 6);
    EXPECT_EQ(block.state, Arming);
    EXPECT_EQ(block.phaseClock, c.phaseClock);
    EXPECT_EQ(block.life, c.life);
    EXPECT_EQ(block.removeFlag, 0);
    ASSERT_EQ(block.fragVX.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(block.fragX[i], 5);
      EXPECT_EQ(block.fragY[i], 6);
      EXPECT_EQ(block.fragVX[i], draws[2 * i] % 6 - 3);
      EXPECT_EQ(block.fragVY[i], draws[2 * i + 1] % 6 - 3);
    }
    if (c.kind == Grey) {
      EXPECT_EQ(block.vx, draws[8] % 2 ? 3 : -3);
      EXPECT_EQ(block.vy, draws[9] % 2 ? 3 : -3);
    } else {
      EXPECT_EQ(block.vx, 0);
      EXPECT_EQ(block.vy, 0);
    }
    // No draw more and none less than the kind takes.
    EXPECT_EQ(h.app->AppRandom(), Draws(151, c.draws, 1)[0]);
  }
}

TEST_F(Objects, SeedOfARunGivesTheKnownFragmentSpeeds) {
  // 151 yields 21678, 31354, 14715, 27134 first.
  AddBlock(0, 0, Trail);
  EXPECT_EQ(blockList[0].fragVX[0], -3);
  EXPECT_EQ(blockList[0].fragVY[0], 1);
  EXPECT_EQ(blockList[0].fragVX[1], 0);
  EXPECT_EQ(blockList[0].fragVY[1], -1);
}

TEST_F(Objects, TrailLifeFollowsTheLevelWhenLaid) {
  h.game.level = 37;
  AddBlock(0, 0, Trail);
  h.game.level = 38;
  EXPECT_EQ(blockList.back().life, 185);
}

TEST_F(Objects, RemovalClosesUpInOrderAndEndsAtTheLastBlock) {
  for (int i = 0; i < 3; ++i) AddBlock(i, 0, Trail);
  RemoveBlock(0);
  ASSERT_EQ(blockList.size(), 2u);
  EXPECT_EQ(blockList[0].x, 1);
  EXPECT_EQ(blockList[1].x, 2);
  EXPECT_EQ(blockList[0].fragX[0], 1);  // the sequences moved with their block
  RemoveBlock(1);
  ASSERT_EQ(blockList.size(), 1u);
  EXPECT_EQ(blockList[0].x, 1);
}

}  // namespace
