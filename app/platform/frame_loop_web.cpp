#include <emscripten.h>

#include <algorithm>

#include "app/platform/frame_loop.h"
#include "base/app_context.h"
#include "input/direct_input.h"

namespace platform {
namespace {

bool (*loopTurn)(const LoopTurn&) = nullptr;
void (*loopEnd)() = nullptr;
double lastFrameMs = -1.0;
LoopTurn paced{true, 0.0};

// The interval between animation frames, smoothed over a few of them, so one
// late frame does not move the point at which a game frame counts as due.
// A gap longer than this is the page coming back from the background, not
// the display's rate.
constexpr double kLongestIntervalMs = 100.0;
constexpr double kSmoothing = 0.125;

void AnimationFrame() {
  const double now = emscripten_get_now();
  paced.resumed = lastFrameMs >= 0.0 && now - lastFrameMs > kLongestIntervalMs;
  if (lastFrameMs >= 0.0) {
    const double interval = std::min(now - lastFrameMs, kLongestIntervalMs);
    paced.frameIntervalMs =
        paced.frameIntervalMs == 0.0
            ? interval
            : paced.frameIntervalMs + kSmoothing * (interval - paced.frameIntervalMs);
  }
  lastFrameMs = now;
  if (loopTurn(paced)) return;
  emscripten_cancel_main_loop();
  loopEnd();
  // The program ends as it does on the desktop, with status 0; the page says so.
  emscripten_force_exit(0);
}

}  // namespace

void RunFrameLoop(bool (*turn)(const LoopTurn&), void (*end)()) {
  loopTurn = turn;
  loopEnd = end;
  // 0 frames a second: the browser's animation frames drive the loop. The
  // call unwinds the program's stack and does not return.
  emscripten_set_main_loop(AnimationFrame, 0, 1);
}

}  // namespace platform

// The page offers its pause button during a run only: nothing else pauses.
extern "C" EMSCRIPTEN_KEEPALIVE int vindrel_in_play() {
  return appContext.game.scene == ScenePlay ? 1 : 0;
}

// The settings screen reads where a click or a tap lands: there the page
// leaves them to the game instead of making them button 1.
extern "C" EMSCRIPTEN_KEEPALIVE int vindrel_reads_taps() {
  return appContext.game.scene == SceneSettings ? 1 : 0;
}

// The page's on-screen buttons and a tap on the game, pressed (down 1) and let
// go (0): 0 is button 1, 1 button 2, 2 pause. They are the game's buttons
// themselves, whatever keys [KEYS] gives those, and reach a run as keys do.
extern "C" EMSCRIPTEN_KEEPALIVE void vindrel_touch_button(int button, int down) {
  using TouchButton = CDirectInput::TouchButton;
  if (!appContext.input || button < 0 || button >= static_cast<int>(TouchButton::Count)) return;
  appContext.input->TouchEvent(static_cast<TouchButton>(button), down != 0);
}
