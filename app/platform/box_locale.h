#pragma once
#include <string>

namespace platform {

// Whether SDL's box under X can draw `utf8`. It draws its text through the C
// library's locale as the environment names it (LC_ALL, then each category's
// own variable, then LANG), which it sets for the box alone: where that
// locale is C or POSIX, or one the machine has not built, only ASCII comes
// through, and the box shows the text up to its first other character.
bool BoxLocaleDraws(const std::string& utf8);

}  // namespace platform
