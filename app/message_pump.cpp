/*
 * Takes waiting window events one at a time and turns them into calls on the input object, a
 * full-screen switch or the quit flag. PumpMessage polls and Dispatch sorts by kind; key, focus
 * and tap events are dropped while the objects they need are null.
 */
#include "app/message_pump.h"

#include "app/cursor.h"
#include "app/platform/events.h"
#include "base/app_context.h"
#include "base/application.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"

void ToggleFullScreen() {
  if (!appContext.graphics) return;
  appContext.graphics->ToggleFullScreen();
  // Asked after the switch, so the cursor follows the mode now shown.
  HideCursor(appContext.graphics->FullScreenShown());
  // The switch takes the window manager a moment: that time is given up, not
  // raced to catch up.
  if (appContext.app && appContext.game.targetFps > 0)
    appContext.app->RebaseClock(1000.0 / appContext.game.targetFps);
}

namespace {

void Dispatch(const platform::Event& event) {
  switch (event.kind) {
    case platform::EventKind::Quit:
      appContext.quitRequested = true;
      break;
    case platform::EventKind::FocusGained:
    case platform::EventKind::FocusLost:
      if (appContext.input) {
        appContext.input->SetWindowActive(event.kind == platform::EventKind::FocusGained);
        if (event.kind == platform::EventKind::FocusLost) appContext.input->NoteFocusLost();
      }
      break;
    case platform::EventKind::KeyDown:
    case platform::EventKind::KeyUp:
      // A key the game ignores stops here, but its name still goes on to KeyNamed below.
      if (appContext.input && event.key != Key::Count) {
        appContext.input->KeyEvent(event.key, event.kind == platform::EventKind::KeyDown);
      }
      if (appContext.input && !event.name.empty()) appContext.input->KeyNamed(event.name);
      break;
    case platform::EventKind::Tap:
      // The tap comes as fractions of the window; where PictureAt gives no picture position for
      // them, it is dropped.
      if (int x = 0, y = 0; appContext.input && appContext.graphics &&
                            appContext.graphics->PictureAt(event.across, event.down, x, y))
        appContext.input->Tapped(x, y);
      break;
    case platform::EventKind::ToggleFullScreen:
      ToggleFullScreen();
      break;
    case platform::EventKind::Other:
      break;
  }
}

}  // namespace

bool PumpMessage() {
  platform::Event event;
  if (!platform::PollEvent(event)) return false;
  Dispatch(event);
  // True even for an event that had no effect, so a loop that runs until false empties the queue.
  return true;
}
