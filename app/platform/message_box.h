#pragma once
#include <string>

#include "base/platform/window.h"

namespace platform {

// What a box says: its text and its caption, UTF-8.
struct BoxText {
  std::string text;
  std::string caption;
};

// A box with one OK button. `said` goes to stderr, since the box cannot show
// without a display, followed there by `explanation`; with `explainInBox`
// the box shows the explanation under its text too. Where the box cannot
// draw `said` (see box_locale.h), it shows `plain`, the same in ASCII, with
// the explanation. A termination request (SIGTERM, SIGINT) while the box is
// up closes it as OK would. In a browser the box is a notice in the page,
// which stays and always shows the explanation.
void ShowMessageBox(Window* owner, const BoxText& said, const BoxText& plain,
                    const std::string& explanation, bool explainInBox);

}  // namespace platform
