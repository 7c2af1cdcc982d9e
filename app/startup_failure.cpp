#include "app/startup_failure.h"

#include <cstdlib>

#include "app/platform/message_box.h"
#include "app/shutdown.h"
#include "base/app_context.h"
#include "base/texts.h"

void FailStartup(Text text, Text caption, platform::Window* owner, const std::string& explanation,
                 const std::string& detail) {
  // The explanation is English: a player who reads English sees it in the box,
  // not only on stderr, which a game started from a menu never shows.
  platform::ShowMessageBox(owner, {Say(text) + detail, Say(caption)},
                           {Say(text, English) + detail, Say(caption, English)}, explanation,
                           language == English);
  appContext.quitRequested = true;
  // Among what goes: the graphics object, which puts a changed display mode back.
  ShutDown();
  std::exit(-1);
}
