#include "app/startup_failure.h"

#include <cstdlib>

#include "app/platform/message_box.h"
#include "app/shutdown.h"
#include "base/app_context.h"
#include "base/texts.h"

void FailStartup(const char* text, const char* caption, platform::Window* owner,
                 const std::string& explanation) {
  // The explanation is English: a player who reads English sees it in the box,
  // not only on stderr, which a game started from a menu never shows.
  platform::ShowMessageBox(owner, text, caption, explanation, language == English);
  appContext.quitRequested = true;
  // Among what goes: the graphics object, which puts a changed display mode back.
  ShutDown();
  std::exit(-1);
}
