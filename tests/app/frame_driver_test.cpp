#include <gtest/gtest.h>

#include "app/frame_stats.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "base/game_record.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "screens/run_start.h"
#include "tests/support/harness.h"
#include "tests/support/lit_pixels.h"

namespace {

constexpr uint32_t kMarker = 0xFF123456;
constexpr uint32_t kBlack = 0xFF000000;

class FrameDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    h.graphics->LoadTexture(kLogoImage);
    h.game.scene = SceneLogo;
  }
  // Leaves a colour in the back buffer that no scene draws, so a frame that
  // draws nothing shows through.
  void Mark() { h.graphics->Clear(kMarker); }

  harness::Harness h;
};

TEST_F(FrameDriver, EscapeOutsidePlayEndsTheProgramBeforeAnythingIsDrawn) {
  for (int scene : {SceneLogo, SceneTitle, SceneGameOver}) {
    SCOPED_TRACE(scene);
    h.game.scene = scene;
    Mark();
    h.Hold(Key::Escape, h.frame(), h.frame() + 1);
    EXPECT_EQ(h.Frame(), 1);
    EXPECT_EQ(h.game.scene, SceneQuit);
    EXPECT_EQ(h.Pixel(0, 0), kMarker);
  }
}

// The frame driver asks no focus of an Escape that reached the game; on X11 a
// key typed into another program never reaches it, which the real-window play
// tests show.
TEST_F(FrameDriver, AnEscapeThatReachedTheGameEndsItWhateverTheFocus) {
  h.input->SetWindowActive(false);
  h.Hold(Key::Escape, 0, 1);
  EXPECT_EQ(h.Frame(), 1);
}

TEST_F(FrameDriver, EscapeInPlayPausesInsteadOfEnding) {
  h.StartPlay();
  h.Hold(Key::Escape, h.frame(), h.frame() + 1);
  EXPECT_EQ(h.Frame(), 0);
  EXPECT_TRUE(currentRun.paused);
  EXPECT_EQ(h.game.scene, ScenePlay);
}

TEST(FrameOrder, ATapDuringTheWaitOnTheTitleShowsTheRunsFirstFrameAtOnce) {
  std::vector<uint32_t> firstPlayFrame;
  {
    harness::Harness fresh;  // the stars follow the same seed
    fresh.StartPlay();
    firstPlayFrame = fresh.graphics->ReadPixels();
  }
  harness::Harness t;
  t.Frame();  // the title sees button 1 up
  t.Frame();
  t.timing.duringWait = [&] {
    t.input->KeyEvent(Key::Z, true);
    t.input->KeyEvent(Key::Z, false);
  };
  const std::size_t waits = t.timing.waits.size();
  const std::size_t presentWaits = t.timing.waitsUs.size();
  EXPECT_EQ(t.Frame(), 0);
  EXPECT_EQ(t.timing.waits.size(), waits + 1);           // the frame's wait,
  EXPECT_EQ(t.timing.waitsUs.size(), presentWaits + 1);  // then the present's
  EXPECT_EQ(t.game.scene, ScenePlay);
  EXPECT_EQ(currentRun.playFrames, 1);
  EXPECT_TRUE(t.graphics->ReadPixels() == firstPlayFrame)
      << "not the picture of a run's first frame";
}

TEST_F(FrameDriver, SceneWithoutUpdateEndsTheProgram) {
  for (int scene : {99, 9999, 3}) {
    h.game.scene = scene;
    EXPECT_EQ(h.Frame(), 1) << scene;
  }
}

TEST(FrameDriverDrawLevel, DrawsEveryFrameOrEverySecondOne) {
  for (int drawLevel : {0, 1, 2}) {
    harness::Harness h;
    h.graphics->LoadTexture(kLogoImage);
    h.game.scene = SceneLogo;
    h.graphics->settings.DRAWLEVEL = drawLevel;
    for (int frame = 1; frame <= 6; ++frame) {
      h.graphics->Clear(kMarker);
      h.Frame();
      const bool drawn = drawLevel == 0 || frame % 2 == 0;
      EXPECT_EQ(h.Pixel(0, 0), drawn ? kBlack : kMarker)
          << "DRAWLEVEL " << drawLevel << ", frame " << frame;
    }
  }
}

TEST_F(FrameDriver, HoldsSixtyFramesASecondOnTheFakeClock) {
  for (int i = 0; i < 60 * 5; ++i) h.Frame();
  EXPECT_EQ(h.timing.now / 1000, 5u);
  EXPECT_GE(frameStats.fpsShown, 59);
  EXPECT_LE(frameStats.fpsShown, 61);
  EXPECT_EQ(frameStats.slowSeconds, 0);
}

TEST_F(FrameDriver, FullScreenWithVsyncWaitStillWaitsWhenNoRetracePacesThePresent) {
  // The off-screen device never waits for a retrace, whatever the settings say.
  h.graphics->settings.FullScreen = 1;
  h.graphics->settings.VSYNC_WAIT = 1;
  ASSERT_FALSE(h.graphics->DisplayPacesFrames());
  for (int i = 0; i < 60; ++i) h.Frame();
  EXPECT_GE(h.timing.waits.size(), 59u);
  EXPECT_GE(h.timing.now, 980u) << "sixty frames take a second";
}

TEST_F(FrameDriver, FpsCounterShowsTheLastCompleteSecond) {
  h.game.showFps = 1;
  h.Frame();
  EXPECT_EQ(frameStats.fpsShown, 0);
  EXPECT_GT(LitPixels(h.graphics->ReadPixels(), 640, 580, 470, 640, 478), 0);
  for (int i = 0; i < 70; ++i) h.Frame();
  EXPECT_GE(frameStats.fpsShown, 57);
}

TEST_F(FrameDriver, SixteenSlowSecondsShowTheMarkAndEachRebasesTheClock) {
  // Ten frames a second: every frame overruns its slot by far.
  auto slowFrame = [&] {
    h.timing.now += 100;
    h.Frame();
  };
  for (int second = 1; second <= 15; ++second) {
    for (int i = 0; i < 10; ++i) slowFrame();
    EXPECT_FALSE(h.game.slowWarning) << "second " << second;
  }
  EXPECT_EQ(h.app->clockBase / 1000, h.timing.now / 1000) << "the slow second re-based the clock";
  EXPECT_EQ(LitPixels(h.graphics->ReadPixels(), 640, 610, 440, 640, 456), 0);
  for (int i = 0; i < 10; ++i) slowFrame();
  EXPECT_TRUE(h.game.slowWarning);
  EXPECT_GT(LitPixels(h.graphics->ReadPixels(), 640, 610, 440, 640, 456), 0)
      << "\"!!\" at (610, 440)";
}

// A second is slow when it counts more than 3 frames fewer than the rate asked
// for; 16 slow seconds in a row show the mark.
TEST(SlowSeconds, AreJudgedAgainstTheRateAskedFor) {
  const struct {
    int targetFps;
    int fps;
    bool slow;
  } cases[] = {
      {60, 60, false}, {60, 57, false}, {60, 56, true},
      {30, 30, false}, {30, 27, false}, {30, 26, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " frames a second at " + std::to_string(c.targetFps));
    harness::Harness h;
    h.Frame();  // the title's first frame sets its rate; this one stays
    h.game.targetFps = c.targetFps;
    const uint32_t start = h.timing.now;
    for (int i = 1; i <= 20 * c.fps; ++i) {
      // At the rate asked for the frame wait paces the frames; slower, every
      // frame overruns its slot and the clock moves by the frame's cost alone.
      if (c.fps != c.targetFps) h.timing.now = start + static_cast<uint32_t>(i * 1000 / c.fps);
      h.Frame();
    }
    EXPECT_NEAR(frameStats.fpsShown, c.fps, c.fps == c.targetFps ? 1 : 0);
    EXPECT_EQ(h.game.slowWarning, c.slow);
  }
}

// A run that ends during the guide leaves the game-over screen at the guide's
// 30 frames a second: a machine that keeps that rate never shows "!!", there,
// on the title or in the next run.
TEST(SlowSeconds, NoMarkFromTheGuideThroughGameOverToTheNextRun) {
  harness::Harness h;  // a record under 800: the guide shows
  h.StartPlay();
  h.RunWhilePlaying(600);  // the figure runs off the right edge during the guide
  ASSERT_EQ(h.game.scene, SceneGameOver);
  ASSERT_EQ(h.game.targetFps, 30);
  const auto runFor = [&](uint32_t ms) {
    const uint32_t until = h.timing.now + ms;
    while (h.timing.now < until) {
      h.Frame();
      ASSERT_FALSE(h.game.slowWarning) << "scene " << h.game.scene << " at " << h.timing.now;
    }
  };
  runFor(20000);
  h.Hold(Key::Z, h.frame(), h.frame() + 5);
  runFor(2000);
  ASSERT_EQ(h.game.scene, SceneTitle);
  h.Hold(Key::Z, h.frame(), h.frame() + 5);
  runFor(1000);
  ASSERT_EQ(h.game.scene, ScenePlay);
  EXPECT_EQ(h.game.targetFps, 30) << "the guide again";
  runFor(3000);
}

TEST_F(FrameDriver, OneSteadySecondResetsTheSlowCount) {
  h.game.scene = SceneTitle;
  for (int i = 0; i < 50; ++i) {
    h.timing.now += 100;
    h.Frame();
  }
  EXPECT_GT(frameStats.slowSeconds, 2);
  for (int i = 0; i < 130; ++i) h.Frame();  // two seconds at the full rate
  EXPECT_EQ(frameStats.slowSeconds, 0);
}

}  // namespace
