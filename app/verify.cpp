#include "app/verify.h"

#include <memory>

#include "base/app_context.h"
#include "base/application.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "screens/run_start.h"
#include "sound/direct_sound.h"

namespace replay {

namespace {

// A clock that never moves and a wait that returns at once: no frame waits,
// and no second ever completes, so no slow second re-bases anything.
class InstantTiming : public platform::FrameTiming {
 public:
  uint32_t NowMs() override { return 0; }
  uint32_t NowUs() override { return 0; }
  void SignalEvent() override {}
  void ResetEvent() override {}
  void WaitEvent(uint32_t) override {}
  void WaitEventUs(uint32_t) override {}
};

class NoJoystick : public platform::Joystick {
 public:
  bool Sample(platform::PadButtons&) override { return false; }
};

}  // namespace

Outcome VerifyRecording(const Recording& recording) {
  InstantTiming timing;
  CApprication app(timing);
  CDirectGraphics graphics;
  CDirectInput input(std::make_unique<NoJoystick>());
  input.Initialize();
  CDirectSound sound;
  sound.effectsMuted = true;

  CApprication* const savedApp = appContext.app;
  CDirectGraphics* const savedGraphics = appContext.graphics;
  CDirectInput* const savedInput = appContext.input;
  CDirectSound* const savedSound = appContext.sound;
  appContext.app = &app;
  appContext.graphics = &graphics;
  appContext.input = &input;
  appContext.sound = &sound;

  CGame& game = appContext.game;
  session.Play(recording, Ending::Stop);
  StartRun(game);
  // Every play frame takes one of the recording's frames, and the session
  // stops when they run out, if the run has not ended before.
  while (session.Replaying()) game.Frame();

  appContext.app = savedApp;
  appContext.graphics = savedGraphics;
  appContext.input = savedInput;
  appContext.sound = savedSound;
  return session.outcome();
}

}  // namespace replay
