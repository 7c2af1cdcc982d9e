#pragma once
#include <string>

#include "base/platform/window.h"

namespace platform {

// A box with one OK button. The same text goes to stderr, since the box cannot
// show without a display, followed there by `explanation`; with
// `explainInBox` the box shows the explanation under its text too. Texts are
// UTF-8. A termination request (SIGTERM, SIGINT) while the box is up closes it
// as OK would. In a browser the box is a notice in the page, which stays and
// always shows the explanation.
void ShowMessageBox(Window* owner, const char* text, const char* caption,
                    const std::string& explanation, bool explainInBox);

}  // namespace platform
