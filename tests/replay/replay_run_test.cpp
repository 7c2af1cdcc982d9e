// A live run recorded, written to a file, read back and replayed gives the
// same state in every frame as the live run had.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/frame_stats.h"
#include "app/verify.h"
#include "base/app_context.h"
#include "base/platform/files.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "replay/record_replay.h"
#include "replay/session.h"
#include "replay/state_digest.h"
#include "screens/run_start.h"
#include "tests/support/harness.h"
#include "tests/support/replay_edit.h"

namespace replay {
namespace {

struct Script {
  const char* name;
  std::function<void(harness::Harness&)> keys;
  int drawLevel = 0;
  uint32_t record = 600;
};

void SquareLoop(harness::Harness& h) { h.SquareLoop(); }

const Script kScripts[] = {
    {"no input: the figure leaves the field", [](harness::Harness&) {}},
    {"square loop: the countdown runs out", SquareLoop},
    {"square loop without the guide", SquareLoop, 0, 900},
    {"square loop drawn every second frame", SquareLoop, 1},
    {"jumps, a pause, then F9 while paused",
     [](harness::Harness& h) {
       SquareLoop(h);
       for (int t = 30; t < 600; t += 90) h.Hold(Key::X, t, t + 3);
       h.Hold(Key::Escape, 260, 264);
       h.Hold(Key::Escape, 280, 281);
       h.Hold(Key::Escape, 500, 502);
       h.Hold(Key::F9, 540, 541);
     }},
    {"a run started with button 1 held", [](harness::Harness& h) { h.Hold(Key::Z, 0, 40); }},
};

// The state after every frame of the run, from its first play frame on.
std::vector<uint64_t> Digests(harness::Harness& h) {
  std::vector<uint64_t> digests;
  while (h.game.scene == ScenePlay) {
    h.Frame();
    digests.push_back(RunDigest(currentRun));
  }
  return digests;
}

TEST(ReplayRun, RecordedRunsReplayFromTheirFilesFrameByFrame) {
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    std::vector<uint64_t> live;
    Recording recorded;
    {
      harness::Options options;
      options.record = script.record;
      harness::Harness h(options);
      h.graphics->settings.DRAWLEVEL = script.drawLevel;
      script.keys(h);
      h.StartPlay();
      live = Digests(h);
      ASSERT_NE(session.LastRun(), nullptr);
      const std::vector<uint8_t> bytes = EncodeReplay(*session.LastRun());
      ASSERT_TRUE(platform::ReplaceFile(kReplayFileName, bytes.data(), bytes.size()).Done());
      std::string error;
      const auto read = ReadReplayFile(kReplayFileName, error);
      ASSERT_TRUE(read) << error;
      recorded = *read;
      EXPECT_EQ(recorded.finalPlayFrames, static_cast<uint32_t>(currentRun.playFrames));
      EXPECT_EQ(recorded.frameCount, live.size());
    }
    // Other stars and every frame drawn: the file alone drives the run.
    harness::Options options;
    options.starSeed = 99;
    harness::Harness h(options);
    h.Hold(Key::X, 0, 5000);  // the watcher's keys never reach the run
    session.Play(recorded, Ending::Stop);
    h.StartPlay();
    std::vector<uint64_t> replayed;
    while (session.Replaying()) {
      h.Frame();
      replayed.push_back(RunDigest(currentRun));
    }
    EXPECT_EQ(replayed, live);
    EXPECT_EQ(session.outcome().partedAt, 0u);
    EXPECT_EQ(session.outcome().playFrames, static_cast<int>(recorded.finalPlayFrames));
  }
}

// Watched by a player who draws every frame, a run that was drawn every second
// frame and ends on an undrawn one must not leave the picture frozen: its
// game-over screen, the title and every later frame are drawn.
TEST(ReplayRun, AReplayDrawnEverySecondFrameLeavesTheWatchersDrawingAsItFoundIt) {
  constexpr uint32_t kMarker = 0xFF123456;  // a colour no scene draws
  Recording recorded;
  {
    harness::Harness h;
    h.graphics->settings.DRAWLEVEL = 1;
    SquareLoop(h);
    h.StartPlay();
    h.RunWhilePlaying(2000);
    ASSERT_NE(session.LastRun(), nullptr);
    recorded = *session.LastRun();
    ASSERT_EQ(recorded.runs.back().answers & AnswerDrawn, 0) << "ends on an undrawn frame";
  }
  for (const Ending ending : {Ending::Title, Ending::Quit}) {
    SCOPED_TRACE(static_cast<int>(ending));
    harness::Harness h;
    session.Play(recorded, ending);
    h.StartPlay();
    while (h.game.scene == ScenePlay) h.Frame();
    EXPECT_EQ(session.outcome().partedAt, 0u);
    ASSERT_EQ(h.game.scene, SceneGameOver);
    int undrawn = 0;
    int frames = 0;
    for (; h.game.scene == SceneGameOver && frames < 400; ++frames) {
      h.graphics->Clear(kMarker);
      const bool ended = h.Frame() != 0;  // the frame that ends the program draws nothing
      undrawn += !ended && h.Pixel(0, 0) == kMarker;
    }
    EXPECT_EQ(undrawn, 0) << "of " << frames << " game-over frames";
    EXPECT_TRUE(frameStats.drawPhase);
    if (ending == Ending::Quit) {
      EXPECT_EQ(h.game.scene, SceneQuit);
      continue;
    }
    h.Frame();  // the title's first frame
    h.StartPlay();
    for (int i = 0; i < 3; ++i) {
      h.graphics->Clear(kMarker);
      h.Frame();
      EXPECT_NE(h.Pixel(0, 0), kMarker) << "a live run's frame " << i;
    }
  }
}

// The window losing the focus pauses a live run between two frames; the
// recording keeps that, and the watcher's own window does not reach the replay.
TEST(ReplayRun, APauseForALostFocusReplaysAndTheWatchersFocusChangesNothing) {
  const auto play = [](harness::Harness& h, bool live) {
    if (live) {
      SquareLoop(h);
      h.Hold(Key::Escape, 330, 331);  // resumes
    }
    h.StartPlay();
    std::vector<uint64_t> digests;
    while (live ? h.game.scene == ScenePlay : session.Replaying()) {
      if (h.frame() == 200) {
        h.input->SetWindowActive(false);
        h.input->NoteFocusLost();
      }
      if (h.frame() == 300) h.input->SetWindowActive(true);
      if (!live && h.frame() == 500) h.input->NoteFocusLost();  // the watcher's window
      h.Frame();
      digests.push_back(RunDigest(currentRun));
    }
    return digests;
  };
  std::vector<uint64_t> live;
  Recording recorded;
  {
    harness::Harness h;
    live = play(h, true);
    ASSERT_NE(session.LastRun(), nullptr);
    recorded = *session.LastRun();
    // Paused from frame 200 to 330: those frames count in no play time.
    EXPECT_EQ(recorded.frameCount, recorded.finalPlayFrames - 1 + 130);
  }
  harness::Harness h;
  session.Play(recorded, Ending::Stop);
  EXPECT_EQ(play(h, false), live);
  EXPECT_EQ(session.outcome().partedAt, 0u);
}

Recording RecordSquareLoop() {
  harness::Harness h;
  SquareLoop(h);
  h.StartPlay();
  h.RunWhilePlaying(2000);
  return *session.LastRun();
}

TEST(ReplayRun, CheckFindsTheFirstCheckpointAfterAChangedAnswer) {
  const Recording good = RecordSquareLoop();
  ASSERT_EQ(good.finalPlayFrames, 1000u);
  struct Case {
    uint32_t frame;  // 1-based frame whose answer is flipped
    uint16_t bit;
    uint32_t partedAt;
  };
  const Case cases[] = {
      {0, 0, 0},                  // unchanged
      {100, AnswerButton1, 120},  // a turn the run did not make
      {120, AnswerButton2, 120},  // a jump in a checkpoint's own frame
      {75, AnswerButton1, 120},   // a turn missed
      {990, AnswerButton1, 999},  // after the last checkpoint: found at the end
      {61, AnswerDrawn, 0},       // no ball is out yet, so no halo takes a draw
      {300, AnswerDrawn, 360},    // a halo's draw left out, seen after the frame's checkpoint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Recording changed = good;
    if (c.frame != 0) FlipAnswer(changed, c.frame, c.bit);
    const Outcome outcome = VerifyRecording(changed);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.partedAt, c.partedAt);
  }
}

// The longest run a file holds keeps its replay; a run that goes on past it
// keeps none, and ends as any other run.
TEST(ReplayRun, ARunOfTheMostFramesAFileHoldsKeepsItsReplayAndALongerOneNone) {
  for (const bool longer : {false, true}) {
    SCOPED_TRACE(longer ? "one frame more" : "the most frames");
    harness::Harness h;
    h.StartPlay();
    // The session's hooks alone, as the frame driver calls them in a play
    // frame: millions of whole frames would take minutes.
    const uint32_t frames = kMaxFrames + (longer ? 1 : 0);
    bool drawn = false;
    for (uint32_t frame = 1; frame <= frames; ++frame) {
      // A recorded run never ends a replay.
      ASSERT_FALSE(session.BeforeUpdate(h.game, currentRun));
      session.InputForPlay(*h.input, true);
      if (frame == frames) h.game.scene = SceneGameOver;
      ASSERT_FALSE(session.AfterUpdate(h.game, currentRun, ScenePlay, drawn));
    }
    if (longer) {
      EXPECT_EQ(session.LastRun(), nullptr);
      continue;
    }
    ASSERT_NE(session.LastRun(), nullptr);
    EXPECT_EQ(session.LastRun()->frameCount, kMaxFrames);
    const std::vector<uint8_t> bytes = EncodeReplay(*session.LastRun());
    const Decoded decoded = DecodeReplay(bytes.data(), bytes.size());
    EXPECT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.recording, *session.LastRun());
  }
}

}  // namespace
}  // namespace replay
