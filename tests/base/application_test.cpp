#include "base/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  const Case cases[] = {
      {0.0, true, 0},       {0.5, true, 0},     {-0.5, true, 0}, {-1.0, false, 0},
      {1000.9, true, 1000}, {1001.0, false, 0}, {5e9, false, 0}, {-5e9, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deadline);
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
  timing.now += 20;  // wraps past zero; 20 ms elapsed
  app.WaitNextFrame(60);
  EXPECT_TRUE(timing.waits.empty());
  timing.now += 3;
  app.WaitNextFrame(60);
  EXPECT_EQ(timing.waits, (std::vector<uint32_t>{10}));
}

// The finished frame waits for a point past the work of recent frames,
// counted from the wake, so presents lie as evenly as wakes.
TEST(PresentPoint, LiesTheMarginPastTheWorkOfAllButAFewRecentFrames) {
  constexpr uint32_t kMargin = PresentPoint::kMarginUs;
  struct Case {
    const char* what;
    std::vector<uint32_t> work;  // the window's frames, in microseconds
    uint32_t point;
  };
  const Case cases[] = {
      // No whole millisecond: work of a fraction of one waits that long.
      {"no work", {0}, kMargin},
      {"steady work", std::vector<uint32_t>(20, 400), 400 + kMargin},
      {"steady work past a millisecond", std::vector<uint32_t>(20, 1350), 1350 + kMargin},
      // The longest frames up to the late ones present late and hold no
      // other frame back.
      {"two long frames", {400, 400, 400, 3000, 400, 2500, 400}, 400 + kMargin},
      {"three long frames", {400, 3000, 400, 2500, 400, 2800}, 2500 + kMargin},
      // Never later than the latest point, however long the work.
      {"a slow machine", std::vector<uint32_t>(5, 30000), PresentPoint::kLatestUs},
      {"work just short of the latest point", std::vector<uint32_t>(5, 7900),
       PresentPoint::kLatestUs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresentPoint point;
    uint32_t last = 0;
    for (const uint32_t work : c.work) last = point.Next(work);
    EXPECT_EQ(last, c.point);
  }
}

TEST(PresentPoint, ComesNearerBySmallStepsOnceTheLongFramesLeaveTheWindow) {
  PresentPoint point;
  for (int i = 0; i < 3; ++i) point.Next(3000);
  EXPECT_EQ(point.Next(400), 3000 + PresentPoint::kMarginUs);
  // The long frames hold it out for as many frames as the window holds.
  for (std::size_t i = 4; i < PresentPoint::kFrames; ++i)
    ASSERT_EQ(point.Next(400), 3000 + PresentPoint::kMarginUs) << i;
  // Then it steps in, no step longer than the step, down to the margin
  // past the work that is left.
  uint32_t previous = point.Next(400);
  EXPECT_EQ(previous, 3000 + PresentPoint::kMarginUs - PresentPoint::kStepInUs);
  for (int i = 0; i < 100; ++i) {
    const uint32_t next = point.Next(400);
    ASSERT_LE(previous - next, PresentPoint::kStepInUs) << i;
    previous = next;
  }
  EXPECT_EQ(previous, 400 + PresentPoint::kMarginUs);
  // Longer work again moves it out at once.
  for (int i = 0; i < 2; ++i) point.Next(900);
  EXPECT_EQ(point.Next(900), 900 + PresentPoint::kMarginUs);
}

class PresentWaitTest : public ::testing::Test {
 protected:
  // One frame: the wake, `workUs` of work, and the present's wait; gives the
  // waits the present made.
  std::vector<uint32_t> Frame(uint32_t workUs) {
    app.WaitNextFrame(60);
    timing.Advance(workUs);
    timing.waitsUs.clear();
    timing.resets = 0;
    app.WaitPresentPoint();
    return timing.waitsUs;
  }

  FakeFrameTiming timing;
  CApprication app{timing};
};

TEST_F(PresentWaitTest, ThePresentWaitsForItsPointAfterTheWake) {
  app.RebaseClock(1000.0 / 60);
  for (int i = 0; i < 10; ++i) Frame(450);
  // Timed to the microsecond, not to the millisecond the work ends in.
  EXPECT_EQ(Frame(450), (std::vector<uint32_t>{PresentPoint::kMarginUs}));
  EXPECT_EQ(timing.resets, 1);  // the present waits on the frame event too
  EXPECT_TRUE(timing.signalled);
  // A shorter frame waits out the rest; one past the point presents at once.
  EXPECT_EQ(Frame(100), (std::vector<uint32_t>{350 + PresentPoint::kMarginUs}));
  EXPECT_EQ(Frame(2000), (std::vector<uint32_t>{}));
  EXPECT_EQ(timing.resets, 0);
}

TEST_F(PresentWaitTest, OffPresentsEveryFrameTheMomentItIsDrawn) {
  app.presentWait = false;
  app.RebaseClock(1000.0 / 60);
  for (const uint32_t work : {450u, 100u, 0u, 2000u}) {
    EXPECT_EQ(Frame(work), (std::vector<uint32_t>{})) << work;
    EXPECT_EQ(timing.resets, 0);
  }
}

}  // namespace

// The page's clock in a browser: the loop never waits, so a wait leaves the
// time as it is.
class PageClock : public platform::FrameTiming {
 public:
  uint32_t NowMs() override { return static_cast<uint32_t>(nowMs); }
  uint32_t NowUs() override { return static_cast<uint32_t>(nowMs * 1000.0); }
  void SignalEvent() override {}
  void ResetEvent() override {}
  void WaitEvent(uint32_t) override {}
  void WaitEventUs(uint32_t) override {}
  double nowMs = 0.0;
};

// A browser's loop: an animation frame every 1000/hz ms (early or late by up
// to `jitterMs`, in a fixed pattern), and in each one the game frame when it
// is due, as the paced loop turn runs it. Returns the animation frames that
// carried a game frame, and the times they came.
struct Carried {
  std::vector<int> frames;
  std::vector<double> times;
};
Carried PacedFrames(double hz, int fps, double seconds, double jitterMs = 0.0) {
  PageClock clock;
  CApprication app(clock);
  const double interval = 1000.0 / hz;
  app.RebaseClock(1000.0 / fps);
  Carried carried;
  for (int frame = 1; frame * interval <= seconds * 1000.0; ++frame) {
    clock.nowMs = frame * interval + jitterMs * ((frame * 7) % 5 - 2) / 2.0;
    if (!app.FrameDue(interval)) continue;
    app.WaitNextFrame(fps);
    carried.frames.push_back(frame);
    carried.times.push_back(clock.nowMs);
  }
  return carried;
}

TEST(FrameDue, ADisplayOfAnyRateGetsTheGameFrameRate) {
  struct Case {
    double hz;
    int fps;
    double jitterMs;
  };
  // The guide runs at 30; a display slower than the game shows every frame it can.
  const Case cases[] = {{60, 60, 0},  {60, 60, 2},  {120, 60, 0}, {144, 60, 0},
                        {144, 60, 1}, {240, 60, 0}, {75, 60, 0},  {60, 30, 0},
                        {60, 30, 2},  {144, 30, 0}, {165, 30, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz, " << c.fps << " fps, jitter " << c.jitterMs);
    const Carried carried = PacedFrames(c.hz, c.fps, 10.0, c.jitterMs);
    const std::vector<int>& frames = carried.frames;
    EXPECT_NEAR(static_cast<double>(frames.size()), c.fps * 10.0, 1.0);
    // Evenly spread: the gaps between carrying animation frames differ by at
    // most one animation frame, so no two game frames bunch up.
    int shortest = 1 << 30, longest = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
      shortest = std::min(shortest, frames[i] - frames[i - 1]);
      longest = std::max(longest, frames[i] - frames[i - 1]);
    }
    EXPECT_LE(longest - shortest, 1);
    // Each game frame in the animation frame nearest its deadline (give or
    // take the clock's millisecond), not one late: the picture comes when it
    // is meant to.
    double worst = 0.0;
    for (size_t i = 0; i < carried.times.size(); ++i)
      worst = std::max(worst, std::abs(carried.times[i] - (i + 1) * 1000.0 / c.fps));
    EXPECT_LE(worst, 500.0 / c.hz + c.jitterMs + 1.0);
  }
  // Slower than the game: one game frame in every animation frame, no more.
  EXPECT_EQ(PacedFrames(50, 60, 10.0).frames.size(), 500u);
}
