#pragma once
#include <string>

namespace platform {
struct Window;
}

// The one way a start-up step that cannot go on ends the program: the box with
// the game's own text and caption (over `owner`, or none), the same text on
// stderr followed by `explanation` (in English: what went wrong and what to
// do; in the box too when the game speaks English), every object appContext
// holds torn down, and status 255.
[[noreturn]] void FailStartup(const char* text, const char* caption, platform::Window* owner,
                              const std::string& explanation);
