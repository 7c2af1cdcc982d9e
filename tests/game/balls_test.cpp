/*
 * Steps single blocks through MoveBlock and checks their state, place and speed after a known
 * number of steps, so that the moment a phase changes is pinned as well as its result. Lifetimes
 * start from InitBlock, the wall, burst and rebound tests from hand-made blocks. The last test
 * compares what SpawnBall made with the run's random draws, whose order is part of the rule.
 */
#include "game/balls.h"

#include "screens/run_start.h"
#include "tests/game/game_fixture.h"

namespace {

using Balls = GameTest;

// Movement steps (1-based) at which a block first is Active and first Expired.
struct Lifetime {
  // Steps count from 1, so 0 means that the state was never seen.
  int firstActive = 0;
  int firstExpired = 0;
  int lastArming = 0;
};

// The block is passed by value, so the caller's copy stays as it was. A block that outlives limit
// steps leaves firstExpired at 0.
Lifetime StepUntilExpired(CBlock block, int limit) {
  Lifetime seen;
  for (int step = 1; step <= limit && !seen.firstExpired; ++step) {
    MoveBlock(block);
    if (block.state == Arming) seen.lastArming = step;
    if (block.state == Active && !seen.firstActive) seen.firstActive = step;
    if (block.state == Expired) seen.firstExpired = step;
  }
  return seen;
}

TEST_F(Balls, ArmingAndExpiryTimings) {
  struct Case {
    int kind;
    int level;
    int firstActive;
    int firstExpired;  // 0: not within the steps tried
  };
  const Case cases[] = {
      {Trail, 10, 26, 52},  // life 50: harmless 25 steps, deadly 26..51
      {Trail, 37, 26, 187}, {Green, 10, 10, 1802}, {Orange, 10, 10, 1802}, {Grey, 10, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    // The level has to be set before InitBlock, which is handed the run; MoveBlock gets only the
    // block.
    currentRun.level = c.level;
    CBlock block;
    InitBlock(currentRun, block, 300, 200, c.kind);
    const Lifetime seen = StepUntilExpired(block, 3000);
    EXPECT_EQ(seen.lastArming, c.firstActive - 1);
    EXPECT_EQ(seen.firstActive, c.firstActive);
    EXPECT_EQ(seen.firstExpired, c.firstExpired);
  }
}

TEST_F(Balls, WallsClampAndTurnTheSpeed) {
  struct Case {
    int x, y, vx, vy;
    int endX, endY, endVX, endVY;
  };
  // In the first case 633 + 3 = 636 is pulled back to 634 and vx turns, while y goes on to 103.
  const Case cases[] = {
      {633, 100, 3, 3, 634, 103, -3, 3},  // the right wall stands at 634, not 624
      {1, 1, -3, -3, 0, 0, 3, 3},        {100, 463, 3, 3, 103, 464, 3, -3},
      {638, 50, 0, 0, 634, 50, 0, 0},  // a dot laid past the wall is pulled in
      {50, -10, 0, 0, 50, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CBlock block = MakeBlock(Grey, Active, c.x, c.y);
    block.vx = c.vx;
    block.vy = c.vy;
    MoveBlock(block);
    EXPECT_EQ(block.x, c.endX);
    EXPECT_EQ(block.y, c.endY);
    EXPECT_EQ(block.vx, c.endVX);
    EXPECT_EQ(block.vy, c.endVY);
  }
}

TEST_F(Balls, StruckDotBurstsForSeventeenStepsWithoutMovingOrAgeing) {
  CBlock dot = MakeBlock(Trail, Hit, 200, 150);
  const CBlock start = dot;
  for (int step = 1; step <= 17; ++step) {
    MoveBlock(dot);
    ASSERT_EQ(dot.state, Bursting);
    ASSERT_EQ(dot.phaseClock, step);
    ASSERT_EQ(dot.removeFlag, step == 17 ? 1 : 0) << "step " << step;
  }
  EXPECT_EQ(dot.life, start.life);
  EXPECT_EQ(dot.x, 200);
  for (int i = 0; i < 4; ++i) {
    // Each fragment starts at the dot's place and drifts by its own speed on each of the 17 steps.
    EXPECT_EQ(dot.fragX[i], 200 + 17 * start.fragVX[i]);
    EXPECT_EQ(dot.fragY[i], 150 + 17 * start.fragVY[i]);
  }
}

TEST_F(Balls, ReboundedBallIsHarmlessUntilItsSixthStep) {
  CBlock ball = MakeBlock(Grey, Rebound, 300, 200);
  MoveBlock(ball);
  EXPECT_EQ(ball.state, Arming);
  EXPECT_EQ(ball.phaseClock, 21);
  for (int step = 2; step <= 5; ++step) MoveBlock(ball);
  EXPECT_EQ(ball.state, Arming);
  MoveBlock(ball);
  EXPECT_EQ(ball.state, Active);
}

TEST_F(Balls, FirstDrawPlacesTheBallVerticallyTheSecondHorizontally) {
  // From 151 the draws are 21678 and 31354: y 21678 mod 460, x 31354 mod 620.
  SpawnBall(currentRun, Green);
  ASSERT_EQ(currentRun.blocks.size(), 1u);
  EXPECT_EQ(currentRun.blocks[0].x, 354);
  EXPECT_EQ(currentRun.blocks[0].y, 58);
  EXPECT_EQ(currentRun.blocks[0].kind, Green);

  // A grey ball's speeds come after its place and its fragments.
  const std::vector<int> draws = Draws(151, 10 + 2 + 8, 2);
  // The green ball used 10 draws, this one uses 2 for its place and 8 for its fragments, so the
  // next two give the speeds: odd means 3, even -3.
  SpawnBall(currentRun, Grey);
  EXPECT_EQ(currentRun.blocks[1].vx, draws[0] % 2 ? 3 : -3);
  EXPECT_EQ(currentRun.blocks[1].vy, draws[1] % 2 ? 3 : -3);
}

}  // namespace
