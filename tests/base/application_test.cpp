#include "base/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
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
TEST(PresentPoint, LiesPastTheWorkOfAllButAFewRecentFrames) {
  PresentPoint point;
  // Until more frames than may be late have needed it, no wait.
  for (int i = 0; i < PresentPoint::kLateFrames; ++i) EXPECT_EQ(point.Next(2), 1u);
  EXPECT_EQ(point.Next(2), 3u);  // done inside the third millisecond
  EXPECT_EQ(point.Next(1), 3u);
  // A long frame or two are late, and hold no other frame back;
  EXPECT_EQ(point.Next(5), 3u);
  EXPECT_EQ(point.Next(2), 3u);
  EXPECT_EQ(point.Next(6), 3u);
  // once more of them come, the point moves out past them,
  EXPECT_EQ(point.Next(5), 6u);
  // and back in once the last of them has left the window, as many frames
  // after it as the window holds.
  for (std::size_t i = 8; i < PresentPoint::kFrames + 7; ++i) ASSERT_EQ(point.Next(2), 6u) << i;
  EXPECT_EQ(point.Next(2), 3u);
  // Where a frame now and then needs the point, it stays.
  for (std::size_t i = 0; i < 3 * PresentPoint::kFrames; ++i)
    ASSERT_EQ(point.Next(i % 150 == 0 ? 2 : 0), 3u) << i;
  // A machine too slow for the point presents at once.
  for (int i = 0; i < PresentPoint::kLateFrames; ++i) point.Next(30);
  EXPECT_EQ(point.Next(30), PresentPoint::kLatestMs);
}

TEST_F(WaitNextFrameTest, ThePresentWaitsForItsPointAfterTheWake) {
  app.RebaseClock(1000.0 / 60);
  // Frames that each end inside the third millisecond after their wake.
  for (int i = 0; i <= PresentPoint::kLateFrames; ++i) {
    app.WaitNextFrame(60);
    timing.now += 2;
    timing.waits.clear();
    timing.resets = 0;
    app.WaitPresentPoint();
  }
  EXPECT_EQ(timing.waits, (std::vector<uint32_t>{1}));
  EXPECT_EQ(timing.resets, 1);  // the present waits on the frame event too
  EXPECT_TRUE(timing.signalled);
  // A shorter frame waits out the rest; a longer one presents at once.
  for (const auto& [work, waits] :
       {std::pair{1u, std::vector<uint32_t>{2}}, {4u, std::vector<uint32_t>{}}}) {
    app.WaitNextFrame(60);
    timing.now += work;
    timing.waits.clear();
    app.WaitPresentPoint();
    EXPECT_EQ(timing.waits, waits) << work;
  }
}

}  // namespace

// The page's clock in a browser: the loop never waits, so a wait leaves the
// time as it is.
class PageClock : public platform::FrameTiming {
 public:
  uint32_t NowMs() override { return static_cast<uint32_t>(nowMs); }
  void SignalEvent() override {}
  void ResetEvent() override {}
  void WaitEvent(uint32_t) override {}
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
