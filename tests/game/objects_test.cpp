#include "game/objects.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "screens/run_start.h"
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
    CBlock block;
    InitBlock(currentRun, block, 5, 6, c.kind);
    EXPECT_EQ(block.x, 5);
    EXPECT_EQ(block.y, 6);
    EXPECT_EQ(block.state, Arming);
    EXPECT_EQ(block.phaseClock, c.phaseClock);
    EXPECT_EQ(block.life, c.life);
    EXPECT_EQ(block.removeFlag, 0);
    ASSERT_EQ(block.fragVX.size(), 4u);
    // The fragments fly apart from the block at up to three pixels a step.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(block.fragX[i], 5);
      EXPECT_EQ(block.fragY[i], 6);
      EXPECT_TRUE(block.fragVX[i] >= -3 && block.fragVX[i] <= 2) << block.fragVX[i];
      EXPECT_TRUE(block.fragVY[i] >= -3 && block.fragVY[i] <= 2) << block.fragVY[i];
    }
    if (c.kind == Grey) {
      // Diagonally, three pixels on each axis.
      EXPECT_EQ(std::abs(block.vx), 3);
      EXPECT_EQ(std::abs(block.vy), 3);
    } else {
      EXPECT_EQ(block.vx, 0);
      EXPECT_EQ(block.vy, 0);
    }
    // No draw more and none less than the kind takes.
    EXPECT_EQ(h.app->AppRandom(), Draws(151, c.draws, 1)[0]);
  }
}

TEST_F(Objects, SeedOfARunGivesTheKnownFragmentSpeedsAndGreyHeadings) {
  // 151 yields 21678, 31354, 14715, 27134 first.
  AddBlock(currentRun, 0, 0, Trail);
  EXPECT_EQ(currentRun.blocks[0].fragVX[0], -3);
  EXPECT_EQ(currentRun.blocks[0].fragVY[0], 1);
  EXPECT_EQ(currentRun.blocks[0].fragVX[1], 0);
  EXPECT_EQ(currentRun.blocks[0].fragVY[1], -1);
  // Grey balls laid one after another head off in the ways the draws say.
  const std::pair<int, int> headings[] = {{3, 3}, {-3, 3}, {3, 3}, {-3, -3}};
  for (const auto& [vx, vy] : headings) {
    AddBlock(currentRun, 100, 100, Grey);
    EXPECT_EQ(currentRun.blocks.back().vx, vx);
    EXPECT_EQ(currentRun.blocks.back().vy, vy);
  }
}

TEST_F(Objects, TrailLifeFollowsTheLevelWhenLaid) {
  currentRun.level = 37;
  AddBlock(currentRun, 0, 0, Trail);
  currentRun.level = 38;
  EXPECT_EQ(currentRun.blocks.back().life, 185);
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
    currentRun.blocks.clear();
    for (int i = 0; i < 5; ++i) AddBlock(currentRun, i, 0, Trail);
    std::vector<int> seen;
    std::vector<std::size_t> places;
    SweepBlocks(currentRun.blocks, [&](const CBlock& block, std::size_t place) {
      seen.push_back(block.x);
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
    for (std::size_t i = 0; i < currentRun.blocks.size(); ++i) {
      left.push_back(currentRun.blocks[i].x);
      EXPECT_EQ(places[i], i);  // each kept block was told its place
      EXPECT_EQ(currentRun.blocks[i].fragX[0],
                currentRun.blocks[i].x);  // the sequences moved with their block
    }
    EXPECT_EQ(left, expected);
  }
}

}  // namespace
