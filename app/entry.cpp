#include "app/entry.h"

#include "app/message_pump.h"
#include "app/platform/frame_loop.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "base/app_context.h"
#include "base/application.h"
#include "replay/session.h"
#include "screens/run_start.h"

namespace {

// A display slower than the game's frame rate (30 or 50 Hz) gets two game
// frames in an animation frame when both are due, so the game keeps its
// speed; a display as fast as the game or faster gets one, as before.
int FramesAtMost(const platform::LoopTurn& turn, int targetFps) {
  constexpr double kSlowerByMoreThan = 1.05;
  return targetFps > 0 && turn.frameIntervalMs > kSlowerByMoreThan * 1000.0 / targetFps ? 2 : 1;
}

// A turn of the message loop. Unpaced, it never blocks but in the frame
// wait: a waiting message, else the next frame. Paced, it must not wait at
// all: every waiting message, then the frame when the clock says it is due.
bool LoopTurn(const platform::LoopTurn& turn) {
  CGame& game = appContext.game;
  if (!turn.paced) {
    if (!PumpMessage() && game.Frame() != 0) appContext.quitRequested = true;
    return !appContext.quitRequested;
  }
  while (!appContext.quitRequested && PumpMessage()) {
  }
  // The time in the background is given up, not raced to catch up.
  if (turn.resumed && game.targetFps > 0) appContext.app->RebaseClock(1000.0 / game.targetFps);
  for (int frames = 0; frames < FramesAtMost(turn, game.targetFps); ++frames) {
    if (appContext.quitRequested || !appContext.app->FrameDue(turn.frameIntervalMs)) break;
    if (game.Frame() != 0) appContext.quitRequested = true;
  }
  return !appContext.quitRequested;
}

}  // namespace

int RunGame(const replay::Recording* replay) {
  StartUp();
  if (replay) {
    replay::session.Play(*replay, replay::Ending::Quit);
    StartRun(appContext.game);
  }
  platform::RunFrameLoop(LoopTurn, ShutDown);
  return 0;
}
