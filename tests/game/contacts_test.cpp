/*
 * Lays blocks around a figure at a known place, calls TestContacts once a frame and checks the
 * outcome it returns together with what it changed in the run: the block list, the timer, the turn
 * flag and the sounds asked for. Small tables pin the exact pixel at which a contact begins. The
 * rebound is also compared with a plain scan of the whole list on thousands of random fields,
 * where both must leave the same blocks in the same order.
 */
#include "game/contacts.h"

#include <random>

#include "base/game_files.h"
#include "screens/run_start.h"
#include "tests/game/game_fixture.h"

namespace {

// The rebound as a scan of every active grey ball against every dot of the
// list finds it; the game must pick the same ball and dot by other means.
void ReferenceRebound(std::vector<CBlock>& blocks) {
  // Two 16 x 16 squares given by their top left corners. The comparisons are strict: 15 apart
  // overlaps, 16 apart does not.
  const auto touches = [](int ax, int ay, int bx, int by) {
    return ax < bx + 16 && bx < ax + 16 && ay < by + 16 && by < ay + 16;
  };
  // List order decides: the first active ball that has a matching dot wins, with the first such
  // dot, and the return below ends the scan there. Swapping the two loops could pick another pair.
  for (CBlock& ball : blocks) {
    if (ball.kind != Grey || ball.state != Active) continue;
    for (CBlock& dot : blocks) {
      if (dot.kind != Trail || (dot.state != Arming && dot.state != Active)) continue;
      // Taking back one axis of the last move tells which side was struck. A ball now at (101, 85)
      // with speed (3, 3) was level with (98, 85) before its x move; that still overlaps a dot at
      // (100, 100), so the vertical move made the contact and vy turns. The x test comes first and
      // wins when both overlap.
      const bool xUndone = touches(dot.x, dot.y, ball.x - ball.vx, ball.y);
      if (!xUndone && !touches(dot.x, dot.y, ball.x, ball.y - ball.vy)) continue;
      dot.state = Hit;
      if (xUndone) {
        ball.y -= ball.vy;
        ball.vy = -ball.vy;
      } else {
        ball.x -= ball.vx;
        ball.vx = -ball.vx;
      }
      ball.state = Rebound;
      return;
    }
  }
}

// Puts the figure at (100, 100), so the coordinates in the tables read as offsets from 100. Tests
// about rebounds move it away to keep it out of the result.
class Contacts : public GameTest {
 protected:
  Contacts() {
    currentRun.player.x = 100;
    currentRun.player.y = 100;
  }
  void Add(int kind, int state, int x, int y) {
    currentRun.blocks.push_back(MakeBlock(kind, state, x, y));
  }
};

TEST_F(Contacts, OneBlockAtTheBoundaries) {
  struct Case {
    int kind, state, x, y;
    ContactOutcome outcome;
    bool removed;
    int timerGain;
  };
  // Deadly blocks touch at less than 8 apart on both axes, pickups at less than 12. An expired dot
  // is removed wherever it lies, here 200 pixels away. Both gains stay below the timer's cap of
  // 1440: 500 + 600 is 1100.
  const Case cases[] = {
      {Trail, Active, 107, 100, Death, false, 0},  // cores 7 apart
      {Trail, Active, 108, 100, None, false, 0},   // 8 apart
      {Trail, Active, 100, 93, Death, false, 0},
      {Trail, Active, 100, 92, None, false, 0},
      {Grey, Active, 93, 107, Death, false, 0},
      {Grey, Active, 92, 107, None, false, 0},
      {Trail, Arming, 100, 100, None, false, 0},
      {Grey, Arming, 100, 100, None, false, 0},
      {Trail, Hit, 100, 100, None, false, 0},
      {Green, Active, 111, 89, Pickup, true, 280},  // 11 apart on both axes
      {Green, Active, 111, 88, None, false, 0},     // 12 apart on y
      {Green, Active, 88, 111, None, false, 0},
      {Orange, Active, 89, 111, Pickup, true, 600},
      {Green, Arming, 100, 100, None, false, 0},
      {Trail, Expired, 300, 300, None, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << " state " << c.state << " at " << c.x << "," << c.y);
    // A deadly block stays in the list after its contact, and the timer and turn flag keep their
    // values, so each case starts by resetting all three.
    currentRun.blocks.clear();
    currentRun.timer = 500;
    currentRun.player.reverseTurn = 0;
    Add(c.kind, c.state, c.x, c.y);
    EXPECT_EQ(TestContacts(currentRun, sounds), c.outcome);
    EXPECT_EQ(currentRun.blocks.empty(), c.removed);
    EXPECT_EQ(currentRun.timer, 500 + c.timerGain);
    EXPECT_EQ(currentRun.player.reverseTurn, c.kind == Orange && c.removed ? 1 : 0);
  }
}

TEST_F(Contacts, LeavingTheField) {
  struct Case {
    int x, y;
    ContactOutcome outcome;
  };
  // The last places still allowed are -16 and 640 across, -16 and 480 down; one pixel further is
  // Death, with no block involved.
  const Case cases[] = {{640, 100, None}, {641, 100, Death}, {-16, 100, None}, {-17, 100, Death},
                        {100, 480, None}, {100, 481, Death}, {100, -16, None}, {100, -17, Death}};
  for (const Case& c : cases) {
    currentRun.player.x = c.x;
    currentRun.player.y = c.y;
    EXPECT_EQ(TestContacts(currentRun, sounds), c.outcome) << c.x << "," << c.y;
  }
}

TEST_F(Contacts, PickupsAddUpAndTheTimerIsCappedAfterThem) {
  // The second ball takes the first one's place in the scan and is tested too.
  Add(Green, Active, 100, 100);
  Add(Green, Active, 105, 105);
  currentRun.timer = 100;
  EXPECT_EQ(TestContacts(currentRun, sounds), Pickup);
  // 100 + 280 + 280: both balls count in the same call.
  EXPECT_EQ(currentRun.timer, 660);
  EXPECT_TRUE(currentRun.blocks.empty());

  Add(Green, Active, 100, 100);
  currentRun.timer = 1300;
  TestContacts(currentRun, sounds);
  // 1300 + 280 would be 1580; the timer is held at 1440.
  EXPECT_EQ(currentRun.timer, 1440);
}

TEST_F(Contacts, DeathIsNotCancelledByALaterPickupWhichStillCounts) {
  for (bool pickupFirst : {false, true}) {
    SCOPED_TRACE(pickupFirst);
    currentRun.blocks.clear();
    currentRun.timer = 100;
    currentRun.player.reverseTurn = 0;
    if (pickupFirst) Add(Orange, Active, 100, 100);
    Add(Trail, Active, 100, 100);
    if (!pickupFirst) Add(Orange, Active, 100, 100);
    EXPECT_EQ(TestContacts(currentRun, sounds), Death);
    // The orange ball's 600 is added to 100 in either order, though the outcome is Death both
    // times.
    EXPECT_EQ(currentRun.timer, 700);
    EXPECT_EQ(currentRun.player.reverseTurn, 1);
    ASSERT_EQ(currentRun.blocks.size(), 1u);
    EXPECT_EQ(currentRun.blocks[0].kind, Trail);
    if (!pickupFirst) {
      // In this order the dot has already brought Death when the orange ball is reached, and its
      // sound is still asked for.
      EXPECT_TRUE(Asked(kOrangeSound));
    }
  }
}

TEST_F(Contacts, GreyBallReboundsOffADot) {
  struct Case {
    const char* name;
    int ballX, ballY;
    int dotState;
    bool rebounds;
    int endX, endY, endVX, endVY;
  };
  // The ball has just moved by (+3, +3); the dot stands at (100, 100).
  const Case cases[] = {
      {"from above: vertical speed turns", 101, 85, Active, true, 101, 82, 3, -3},
      {"from the left: horizontal speed turns", 85, 101, Active, true, 82, 101, -3, 3},
      {"an arming dot counts too", 101, 85, Arming, true, 101, 82, 3, -3},
      {"corner touched only with both moves", 85, 85, Active, false, 85, 85, 3, 3},
      {"a struck dot is skipped", 101, 85, Hit, false, 101, 85, 3, 3},
      {"a bursting dot is skipped", 101, 85, Bursting, false, 101, 85, 3, 3},
  };
  // 300 pixels from the dot, the figure touches nothing, so None is expected even beside active
  // blocks.
  currentRun.player.x = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentRun.blocks.clear();
    Add(Grey, Active, c.ballX, c.ballY);
    currentRun.blocks[0].vx = 3;
    currentRun.blocks[0].vy = 3;
    Add(Trail, c.dotState, 100, 100);
    EXPECT_EQ(TestContacts(currentRun, sounds), None);
    const CBlock& ball = currentRun.blocks[0];
    EXPECT_EQ(ball.x, c.endX);
    EXPECT_EQ(ball.y, c.endY);
    EXPECT_EQ(ball.vx, c.endVX);
    EXPECT_EQ(ball.vy, c.endVY);
    EXPECT_EQ(ball.state, c.rebounds ? Rebound : Active);
    EXPECT_EQ(currentRun.blocks[1].state, c.rebounds ? Hit : c.dotState);
  }
}

TEST_F(Contacts, OnlyOneReboundPerFrameAndOnlyActiveBallsRebound) {
  currentRun.player.x = 400;
  Add(Grey, Arming, 101, 85);
  Add(Grey, Active, 301, 85);
  Add(Grey, Active, 501, 85);
  for (int x : {100, 300, 500}) Add(Trail, Active, x, 100);
  // The balls were added first, so indices 0 to 2 are balls and 3 to 5 their dots. Each ball is
  // placed to strike its own dot, 200 pixels from the next pair; only its state or its turn in the
  // list can hold it back.
  for (int i = 0; i < 3; ++i) currentRun.blocks[i].vx = currentRun.blocks[i].vy = 3;
  TestContacts(currentRun, sounds);
  EXPECT_EQ(currentRun.blocks[0].state, Arming);
  EXPECT_EQ(currentRun.blocks[1].state, Rebound);
  EXPECT_EQ(currentRun.blocks[2].state, Active);
  EXPECT_EQ(currentRun.blocks[3].state, Active);
  EXPECT_EQ(currentRun.blocks[4].state, Hit);
  EXPECT_EQ(currentRun.blocks[5].state, Active);
  EXPECT_TRUE(Asked(kBurstSound));
}

TEST_F(Contacts, ReboundPicksTheBallAndDotOfAWholeListScanOnRandomFields) {
  // Crowded patches, some reaching past the field's edges, of dots in every
  // state and balls with assorted speeds; half the dots sit within a few
  // pixels of a ball's edge. The figure is far away.
  currentRun.player.x = 5000;
  // The fixed seed repeats the same fields on every run of one build. The distribution's results
  // may differ between standard libraries, so no expectation below depends on a particular field.
  std::mt19937 random(20);
  const auto among = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int states[] = {Arming, Active, Active, Hit, Bursting, Expired};
  int rebounds = 0;
  for (int field = 0; field < 4000; ++field) {
    currentRun.blocks.clear();
    const int left = among(-60, 700);
    const int top = among(-60, 540);
    const int size = among(20, 160);
    const int blocks = among(0, 40);
    for (int i = 0; i < blocks; ++i) {
      // The first block is always a ball. That also keeps the pick of an earlier block below from
      // running with i at 0, where the range 0 to -1 would be invalid.
      const bool ball = currentRun.blocks.empty() || among(0, 4) == 0;
      CBlock block;
      block.kind = ball ? Grey : Trail;
      block.state = ball ? (among(0, 3) == 0 ? Arming : Active) : states[among(0, 5)];
      block.x = left + among(0, size);
      block.y = top + among(0, size);
      if (!ball && among(0, 1) == 0) {
        // This reference points into the vector and is used only before the push_back below, which
        // may move the elements.
        const CBlock& near = currentRun.blocks[static_cast<std::size_t>(among(0, i - 1))];
        // Speeds go up to 5 and squares overlap below 16 apart, so a contact with one axis undone
        // needs less than 21. Offsets up to 21 fall on both sides of that edge.
        block.x = near.x + among(-21, 21);
        block.y = near.y + among(-21, 21);
      }
      block.vx = among(1, 5) * (among(0, 1) ? 1 : -1);
      block.vy = among(1, 5) * (among(0, 1) ? 1 : -1);
      currentRun.blocks.push_back(block);
    }
    // TestContacts changes the list in place, so the copy has to be taken first. Expired blocks
    // are dropped from it because the game removes them too; erase_if keeps the order of the rest,
    // which lets the lists be compared index by index.
    std::vector<CBlock> expected = currentRun.blocks;
    std::erase_if(expected, [](const CBlock& b) { return b.state == Expired; });
    ReferenceRebound(expected);
    // The outcome is ignored: at x 5000 the figure is outside the field, and the rebound must be
    // worked out all the same.
    TestContacts(currentRun, sounds);
    ASSERT_EQ(currentRun.blocks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "field " << field << ", block " << i);
      ASSERT_EQ(currentRun.blocks[i].state, expected[i].state);
      ASSERT_EQ(currentRun.blocks[i].x, expected[i].x);
      ASSERT_EQ(currentRun.blocks[i].y, expected[i].y);
      ASSERT_EQ(currentRun.blocks[i].vx, expected[i].vx);
      ASSERT_EQ(currentRun.blocks[i].vy, expected[i].vy);
    }
    // No block starts as Rebound and the scan stops after one, so a field adds 0 or 1. The floor
    // of 2000 in 4000 fields guards against a test that passes because nothing ever touched.
    for (const CBlock& block : expected) rebounds += block.state == Rebound;
  }
  // The fields are crowded enough that most frames see a rebound.
  EXPECT_GT(rebounds, 2000);
}

}  // namespace
