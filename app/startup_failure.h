#pragma once
#include <string>

#include "base/texts.h"

namespace platform {
struct Window;
}

// The one way a start-up step that cannot go on ends the program: the box with
// the game's own text, followed by `detail` (a size, say), and caption (over
// `owner`, or none), the same text on stderr followed by `explanation` (in
// English: what went wrong and what to do; in the box too when the game
// speaks English, or when the box can draw the game's Japanese only in its
// English words), every object appContext holds torn down, and status 255.
[[noreturn]] void FailStartup(Text text, Text caption, platform::Window* owner,
                              const std::string& explanation, const std::string& detail = "");
