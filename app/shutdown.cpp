#include "app/shutdown.h"

#include "app/cursor.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/platform/window.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "sound/direct_sound.h"

void ShutDown() {
  if (appContext.savedInputContext) platform::AttachInputMethod();
  HideCursor(false);
  delete appContext.input;
  appContext.input = nullptr;
  delete appContext.sound;
  appContext.sound = nullptr;
  delete appContext.graphics;
  appContext.graphics = nullptr;
  delete appContext.app;
  appContext.app = nullptr;
  // The window and the video system go last: start-up opened them first, and
  // everything above was made on them.
  platform::DestroyMainWindow(appContext.mainWindow);
  appContext.mainWindow = nullptr;
  platform::CloseVideo();
}
