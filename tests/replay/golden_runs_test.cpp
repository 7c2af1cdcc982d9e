// Golden runs: runs recorded once from scripted play, kept in
// tests/fixtures/replay with the state digest of every 60th frame. Replayed
// under the rules as they are now, each must meet every digest; a change that
// moves one fails with the first frame whose state differs.
//
// A change meant to move them records them again:
//   VINDREL_RECORD_GOLDEN=1 build/tests/test_replay --gtest_filter='GoldenRuns.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/verify.h"
#include "base/app_context.h"
#include "base/game_files.h"
#include "game/objects.h"
#include "replay/record_replay.h"
#include "replay/session.h"
#include "screens/run_start.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace replay {
namespace {

constexpr int kStep = 2;
constexpr int kJump = 64;
constexpr int kCore = 4;       // the contact box's inset from the 16-pixel sprite
constexpr int kArmAfter = 25;  // frames from a dot's laying to its arming
constexpr int kLookAhead = 20;
constexpr int kRoom = 60;  // steps looked ahead when choosing a way

struct Point {
  int x, y;
};

Point Along(int heading, int distance) {
  switch (heading) {
    case 0:
      return {distance, 0};
    case 1:
      return {0, distance};
    case 2:
      return {-distance, 0};
    default:
      return {0, -distance};
  }
}

int TurnedHeading() {
  return currentRun.player.reverseTurn == 0 ? (currentRun.player.heading + 1) % 4
                                            : (currentRun.player.heading + 3) % 4;
}

// The figure at `at`, `frames` from now, would die there.
bool Deadly(Point at, int frames) {
  if (at.x < 8 || at.x > 616 || at.y < 8 || at.y > 456) return true;
  for (const CBlock& block : currentRun.blocks) {
    if (block.kind != Trail && block.kind != Grey) continue;
    const bool armed = block.state == Active || block.state == Rebound ||
                       (block.state == Arming && kArmAfter - block.phaseClock <= frames + 2);
    if (!armed) continue;
    Point b{block.x, block.y};
    int reach = 2 * kCore + 2;  // the two cores' widths, with a little room
    if (block.kind == Grey) {
      b = {block.x + block.vx * frames, block.y + block.vy * frames};
      reach += 10;
    }
    if (std::abs(b.x - at.x) < reach && std::abs(b.y - at.y) < reach) return true;
  }
  return false;
}

// Steps the figure can run from `from` along `heading` before it would die,
// looking at most `limit` steps ahead.
int FreeSteps(Point from, int heading, int limit) {
  for (int s = 1; s <= limit; ++s) {
    const Point d = Along(heading, kStep * s);
    if (Deadly({from.x + d.x, from.y + d.y}, s)) return s - 1;
  }
  return limit;
}

const CBlock* NearestPickup() {
  const CBlock* nearest = nullptr;
  int best = 1 << 30;
  for (const CBlock& block : currentRun.blocks) {
    if (block.kind != Green && block.kind != Orange) continue;
    const int d = std::abs(block.x - currentRun.player.x) + std::abs(block.y - currentRun.player.y);
    if (d < best) {
      best = d;
      nearest = &block;
    }
  }
  return nearest;
}

// A player that heads for the nearest ball worth taking, turns away from the
// edges, its trail and grey balls, and jumps when turning cannot save it.
// One press at a time, released the next frame, as the latches want.
class Player {
 public:
  void BeforeFrame(harness::Harness& h) {
    if (pressedLastFrame_) {
      pressedLastFrame_ = false;
      return;
    }
    const Point here{currentRun.player.x, currentRun.player.y};
    const int ahead = FreeSteps(here, currentRun.player.heading, kRoom);
    const int turned = FreeSteps(here, TurnedHeading(), kRoom);
    bool turn = false;
    bool jump = false;
    if (ahead < kLookAhead) {
      const Point d = Along(currentRun.player.heading, kJump);
      const Point landing{here.x + d.x, here.y + d.y};
      const int jumped =
          Deadly(landing, 1) ? -1 : FreeSteps(landing, currentRun.player.heading, kRoom);
      jump = jumped > turned && jumped > ahead;
      turn = !jump && turned > ahead;
    } else if (const CBlock* target = NearestPickup(); target && turned >= kLookAhead) {
      // Turns until the ball is ahead: towards it when it is on the turning
      // side, and round when it is behind.
      const Point forward = Along(currentRun.player.heading, 1);
      const Point side = Along(TurnedHeading(), 1);
      const Point to{target->x - here.x, target->y - here.y};
      turn = to.x * side.x + to.y * side.y > 8 || to.x * forward.x + to.y * forward.y < -8;
    }
    if (turn || jump) {
      h.Hold(turn ? Key::Z : Key::X, h.frame(), h.frame() + 1);
      pressedLastFrame_ = true;
    }
  }

 private:
  bool pressedLastFrame_ = false;
};

void SquareLoop(harness::Harness& h) { h.SquareLoop(); }

struct Golden {
  const char* file;
  std::function<void(harness::Harness&)> script;  // keys held before the run
  bool steered;                                   // the steering player plays
};

const Golden kGolden[] = {
    {"long_run.rpl", [](harness::Harness&) {}, true},
    {"give_up_paused.rpl",
     [](harness::Harness& h) {
       SquareLoop(h);
       h.Hold(Key::X, 100, 103);
       h.Hold(Key::Escape, 260, 264);  // pause
       h.Hold(Key::F9, 300, 301);      // gives up while paused
     },
     false},
    {"timeout.rpl", SquareLoop, false},
};

std::string FixturePath(const Golden& golden) { return FixturesDir() + "/replay/" + golden.file; }

void Record(const Golden& golden) {
  harness::Harness h;
  golden.script(h);
  Player steering;
  h.StartPlay();
  while (h.game.scene == ScenePlay && h.frame() < 200000) {
    if (golden.steered) steering.BeforeFrame(h);
    h.Frame();
  }
  ASSERT_NE(session.LastRun(), nullptr);
  const std::vector<uint8_t> bytes = EncodeReplay(*session.LastRun());
  FILE* out = std::fopen(FixturePath(golden).c_str(), "wb");
  ASSERT_NE(out, nullptr) << FixturePath(golden);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

std::optional<Recording> ReadGolden(const Golden& golden) {
  std::string error;
  std::optional<Recording> recording = ReadReplayFile(FixturePath(golden), error);
  EXPECT_TRUE(recording) << FixturePath(golden) << ": " << error;
  return recording;
}

TEST(GoldenRuns, MeetEveryRecordedDigest) {
  for (const Golden& golden : kGolden) {
    SCOPED_TRACE(golden.file);
    if (std::getenv("VINDREL_RECORD_GOLDEN")) Record(golden);
    const std::optional<Recording> recording = ReadGolden(golden);
    if (!recording) continue;
    const Outcome outcome = VerifyRecording(*recording);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.partedAt, 0u)
        << "the state first differs from the recording's at frame " << outcome.partedAt
        << " (a digest is kept every 60 frames, and at the end); if the rules were meant to "
           "change, record the golden runs again (see the top of this file)";
    EXPECT_EQ(outcome.playFrames, static_cast<int>(recording->finalPlayFrames));
  }
}

// What each run is there for, seen while it replays.
TEST(GoldenRuns, CoverPickupsBurstsPauseGivingUpAndTimeout) {
  struct Seen {
    int greens = 0, oranges = 0, bursts = 0, pausedFrames = 0;
    bool pausedAtEnd = false;
    int timerAtEnd = 0;
    int playFrames = 0;
  };
  std::vector<Seen> seen;
  for (const Golden& golden : kGolden) {
    const std::optional<Recording> recording = ReadGolden(golden);
    if (!recording) return;
    harness::Harness h;
    session.Play(*recording, Ending::Stop);
    h.StartPlay();
    Seen s;
    while (session.Replaying()) {
      h.Frame();
      s.greens += h.Played(kGreenSound);
      s.oranges += h.Played(kOrangeSound);
      s.bursts += h.Played(kBurstSound);
      s.pausedFrames += currentRun.paused;
    }
    s.pausedAtEnd = currentRun.paused;
    s.timerAtEnd = currentRun.timer;
    s.playFrames = currentRun.playFrames;
    seen.push_back(s);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_GE(seen[0].greens, 2);
  EXPECT_GE(seen[0].oranges, 1);
  EXPECT_GE(seen[0].bursts, 1);
  EXPECT_GT(seen[0].playFrames, 2000);
  EXPECT_GT(seen[1].pausedFrames, 30);
  EXPECT_TRUE(seen[1].pausedAtEnd);  // F9 ended it while paused
  EXPECT_EQ(seen[2].timerAtEnd, 0);
}

}  // namespace
}  // namespace replay
