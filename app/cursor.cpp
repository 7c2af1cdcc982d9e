/*
 * Passes cursor visibility to the platform only when it changes.
 */
#include "app/cursor.h"

#include "base/platform/window.h"

namespace {

bool cursorHidden = false;

}  // namespace

void HideCursor(bool hide) {
  if (hide != cursorHidden) platform::ShowCursor(!hide);
  cursorHidden = hide;
}
