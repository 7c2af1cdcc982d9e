/*
 * Checks how blocks are set up and how they leave the shared blockList. New blocks take their
 * random values from the app's generator, so the tests compare them with what Draws predicts for
 * the same seed; one draw too many or too few would shift everything drawn later in a run. Removal
 * is checked through SweepBlocks, whose callback decides the fate of each block and is told the
 * index the block will have afterwards.
 */
#include "game/objects.h"

#include <algorithm>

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
    // Seeding again for each case puts the generator back at its first draw, where the prediction
    // also starts.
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
      // Each fragment takes two draws, x before y; the remainder by 6, less 3, gives a speed from
      // -3 to 2.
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
  // 21678 % 6 is 0, which gives -3, and 31354 % 6 is 4, which gives 1.
  EXPECT_EQ(blockList[0].fragVX[0], -3);
  EXPECT_EQ(blockList[0].fragVY[0], 1);
  EXPECT_EQ(blockList[0].fragVX[1], 0);
  EXPECT_EQ(blockList[0].fragVY[1], -1);
}

TEST_F(Objects, TrailLifeFollowsTheLevelWhenLaid) {
  h.game.level = 37;
  AddBlock(0, 0, Trail);
  h.game.level = 38;
  // 5 times level 37; a life that followed the level afterwards would read 190 here.
  EXPECT_EQ(blockList.back().life, 185);
}

TEST_F(Objects, SweepRemovesInOneScanAndTheRestCloseUpInOrder) {
  struct Case {
    const char* name;
    std::vector<int> removed;  // x of the blocks to remove, of blocks at x 0 to 4
  };
  const Case cases[] = {{"none", {}},
                        {"the first", {0}},
                        {"the last", {4}},
                        {"every other", {0, 2, 4}},
                        {"a run in the middle", {1, 2, 3}},
                        {"all", {0, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blockList.clear();
    for (int i = 0; i < 5; ++i) AddBlock(i, 0, Trail);
    std::vector<int> seen;
    std::vector<std::size_t> places;
    SweepBlocks([&](const CBlock& block, std::size_t place) {
      seen.push_back(block.x);
      // False removes the block and true keeps it. The place counts only for kept blocks: with 0,
      // 2 and 4 removed, blocks 1 and 3 are told 0 and 1.
      if (std::find(c.removed.begin(), c.removed.end(), block.x) != c.removed.end()) return false;
      places.push_back(place);
      return true;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));  // every block once, in order
    std::vector<int> expected;
    for (int x = 0; x < 5; ++x) {
      if (std::find(c.removed.begin(), c.removed.end(), x) == c.removed.end())
        expected.push_back(x);
    }
    std::vector<int> left;
    for (std::size_t i = 0; i < blockList.size(); ++i) {
      left.push_back(blockList[i].x);
      EXPECT_EQ(places[i], i);                           // each kept block was told its place
      EXPECT_EQ(blockList[i].fragX[0], blockList[i].x);  // the sequences moved with their block
    }
    EXPECT_EQ(left, expected);
  }
}

}  // namespace
