// Losing the window's focus in play: the window event goes through the
// message loop's dispatch into the play scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/message_pump.h"
#include "base/game_record.h"
#include "input/direct_input.h"
#include "screens/run_start.h"
#include "tests/support/focus_events.h"
#include "tests/support/harness.h"

namespace {

TEST(FocusLoss, PausesARunUnlessSwitchedOff) {
  const struct {
    const char* what;
    int pauseOnFocusLoss;
    bool inPlay;
    bool pauses;
  } cases[] = {
      {"in play", 1, true, true},
      {"in play, PauseOnFocusLoss=0", 0, true, false},
      {"any nonzero value", 7, true, true},
      {"on the title", 1, false, false},
  };
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Harness h;
    // Empties the event queue, so no event left from setup or an earlier case is taken for this
    // one's focus change.
    while (PumpMessage()) {
    }
    h.game.pauseOnFocusLoss = c.pauseOnFocusLoss;
    if (c.inPlay) h.StartPlay();
    for (int i = 0; i < 10; ++i) h.Frame();
    const int scene = h.game.scene;
    // Baseline for the frame counts: a paused run must stay at this number through the 30 frames
    // without focus, an unpaused one must reach 30 more.
    const int played = currentRun.playFrames;

    SendFocus(false);
    EXPECT_FALSE(h.input->WindowActive());
    for (int i = 0; i < 30; ++i) h.Frame();
    EXPECT_EQ(currentRun.paused, c.pauses);
    EXPECT_EQ(h.game.scene, scene);
    if (c.inPlay) {
      EXPECT_EQ(currentRun.playFrames, c.pauses ? played : played + 30);
    }

    // Back in the window, Escape resumes as from any pause.
    SendFocus(true);
    if (!c.pauses) continue;
    h.Frame();
    // Regaining focus does not resume by itself; the frame just run still leaves the run paused.
    EXPECT_TRUE(currentRun.paused);
    // Holds Escape for the next frame only, so a single press is seen.
    h.Hold(Key::Escape, h.frame(), h.frame() + 1);
    h.Frame();
    EXPECT_FALSE(currentRun.paused);
    for (int i = 0; i < 5; ++i) h.Frame();
    // The frame that takes Escape already plays, and five more follow, hence 6.
    EXPECT_EQ(currentRun.playFrames, played + 6);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
