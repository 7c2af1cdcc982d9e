/*
 * Pins the random generator to known draws and the frame wait to a fake clock. The wait tests set
 * the first deadline with RebaseClock, let milliseconds pass by raising now, call WaitNextFrame
 * and compare the waits, resets and signals that the fake recorded.
 */
#include "base/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_frame_timing.h"

namespace {

std::vector<int> Draws(uint32_t seed, int count) {
  FakeFrameTiming timing;
  CApprication app(timing);
  app.SeedRandom(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(app.AppRandom());
  return values;
}

TEST(AppRandom, FollowsTheGeneratorFromKnownSeeds) {
  EXPECT_EQ(Draws(0, 3), (std::vector<int>{0, 32043, 27047}));
  EXPECT_EQ(Draws(151, 5), (std::vector<int>{21678, 31354, 14715, 27134, 9392}));
}

class WaitNextFrameTest : public ::testing::Test {
 protected:
  FakeFrameTiming timing;
  CApprication app{timing};
};

TEST_F(WaitNextFrameTest, ShortFrameWaitsOutItsSlot) {
  timing.now = 5000;
  app.RebaseClock(1000.0 / 60);
  timing.now += 2;  // two milliseconds of work
  app.WaitNextFrame(60);
  // 16.67 - 2 leaves 14.67 ms, cut to 14; the deadline then moves one slot on.
  EXPECT_EQ(timing.waits, (std::vector<uint32_t>{14}));
  EXPECT_DOUBLE_EQ(app.nextDeadline, 2000.0 / 60);
  EXPECT_TRUE(timing.signalled);
}

TEST_F(WaitNextFrameTest, LateFrameDoesNotWaitButTheDeadlineMovesOn) {
  app.RebaseClock(1000.0 / 60);
  timing.now += 22;  // five milliseconds past the first deadline
  app.WaitNextFrame(60);
  EXPECT_TRUE(timing.waits.empty());
  EXPECT_EQ(timing.resets, 0);
  timing.now += 1;
  app.WaitNextFrame(60);  // the schedule is met again: 33.3 - 23 ms
  EXPECT_EQ(timing.waits, (std::vector<uint32_t>{10}));
}

TEST_F(WaitNextFrameTest, WaitWindowIsZeroToOneSecond) {
  struct Case {
    double deadline;
    bool waits;      // the event is reset and signalled
    uint32_t sleep;  // 0: no sleep at all
  };
  // No time passes here, so the deadline is itself the wait. Its fraction is dropped toward zero:
  // -0.5 counts as 0 and 1000.9 as 1000, while -1.0 and 1001.0 fall outside the window.
  const Case cases[] = {
      {0.0, true, 0},       {0.5, true, 0},     {-0.5, true, 0}, {-1.0, false, 0},
      {1000.9, true, 1000}, {1001.0, false, 0}, {5e9, false, 0}, {-5e9, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deadline);
    // Assigned in place, since app goes on using this object; the counts of the previous case are
    // cleared.
    timing = FakeFrameTiming{};
    app.RebaseClock(c.deadline);
    app.WaitNextFrame(60);
    EXPECT_EQ(timing.resets, c.waits ? 1 : 0);
    EXPECT_EQ(timing.signals, c.waits ? 1 : 0);
    EXPECT_EQ(timing.waits, c.sleep ? std::vector<uint32_t>{c.sleep} : std::vector<uint32_t>{});
  }
}

TEST_F(WaitNextFrameTest, ClockWrapDoesNotDisturbTheSchedule) {
  timing.now = 0xFFFFFFF0u;
  app.RebaseClock(1000.0 / 60);
  // now becomes 4, and 4 - 0xFFFFFFF0 in 32 bits is 20.
  timing.now += 20;  // wraps past zero; 20 ms elapsed
  app.WaitNextFrame(60);
  EXPECT_TRUE(timing.waits.empty());
  timing.now += 3;
  app.WaitNextFrame(60);
  EXPECT_EQ(timing.waits, (std::vector<uint32_t>{10}));
}

}  // namespace
