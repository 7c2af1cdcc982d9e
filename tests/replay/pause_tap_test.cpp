// A key's press since its last query still counts at the next one, and a
// paused frame never asks for the figure's buttons: Z or X tapped while the
// run waits turns or jumps in the frame that resumes it. A pad is sampled, so
// its button counts only while held.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/message_pump.h"
#include "app/verify.h"
#include "base/game_record.h"
#include "game/objects.h"
#include "input/direct_input.h"
#include "replay/session.h"
#include "screens/run_start.h"
#include "tests/support/focus_events.h"
#include "tests/support/harness.h"

namespace replay {
namespace {

constexpr int kPauseAt = 50;
constexpr int kResumeAt = 60;

enum class Pause { Escape, FocusLoss };
enum class Tap { Z, X, PadButton1 };

struct Case {
  const char* name;
  Pause pause;
  Tap tap;
  int at;  // the frame in which the key or button is down
  bool acts;
};

const Case kCases[] = {
    {"Z while paused", Pause::Escape, Tap::Z, 55, true},
    {"X while paused", Pause::Escape, Tap::X, 55, true},
    {"Z in the frame that pauses", Pause::Escape, Tap::Z, kPauseAt, true},
    {"X in the frame that pauses", Pause::Escape, Tap::X, kPauseAt, true},
    {"Z while paused for the focus", Pause::FocusLoss, Tap::Z, 55, true},
    {"X while paused for the focus", Pause::FocusLoss, Tap::X, 55, true},
    {"pad button 1 pressed and let go while paused", Pause::Escape, Tap::PadButton1, 55, false},
};

TEST(PauseTap, ATapWhileTheRunWaitsActsInTheFrameThatResumesIt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    harness::Options options;
    options.joystick = true;
    harness::Harness h(options);
    while (PumpMessage()) {
    }
    if (c.pause == Pause::Escape) h.Hold(Key::Escape, kPauseAt, kPauseAt + 1);
    h.Hold(Key::Escape, kResumeAt, kResumeAt + 1);
    if (c.tap != Tap::PadButton1) h.Hold(c.tap == Tap::Z ? Key::Z : Key::X, c.at, c.at + 1);
    h.StartPlay();
    while (h.frame() < kResumeAt) {
      if (c.pause == Pause::FocusLoss && h.frame() == kPauseAt) SendFocus(false);
      if (c.pause == Pause::FocusLoss && h.frame() == kPauseAt + 2) SendFocus(true);
      h.joystick->buttons.button1 = c.tap == Tap::PadButton1 && h.frame() == c.at;
      h.Frame();
    }
    ASSERT_TRUE(currentRun.paused);
    ASSERT_EQ(currentRun.player.heading, 0);
    const int x = currentRun.player.x;
    h.Frame();
    ASSERT_FALSE(currentRun.paused);
    const bool turned = currentRun.player.heading == 1;
    const bool jumped = currentRun.player.x == x + 2 + 64;
    EXPECT_EQ(turned, c.acts && c.tap != Tap::X);
    EXPECT_EQ(jumped, c.acts && c.tap == Tap::X);

    // The run's recording gives the same run back.
    h.RunWhilePlaying(2000);
    ASSERT_NE(session.LastRun(), nullptr);
    const Outcome outcome = VerifyRecording(*session.LastRun());
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.partedAt, 0u);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace replay
