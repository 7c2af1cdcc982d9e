#include "app/startup_failure.h"

#include <cstdlib>

#include "app/entry.h"
#include "app/platform/message_box.h"
#include "base/app_context.h"

void FailStartup(const char* text, const char* caption, platform::Window* owner,
                 const std::string& explanation) {
  platform::ShowMessageBox(owner, text, caption, explanation);
  appContext.quitRequested = true;
  // Among what goes: the graphics object, which puts a changed display mode back.
  ShutDown();
  std::exit(-1);
}
