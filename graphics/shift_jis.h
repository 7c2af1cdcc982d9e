#pragma once
#include <string>
#include <string_view>

// The game's texts are kept in UTF-8 in the source and drawn as Shift-JIS
// (code page 932) bytes. Conversion uses code page 932 itself: plain Shift-JIS
// tables lack characters such as the full-width tilde and the wave dash forms
// the texts use. Characters without a CP932 form are left out.
std::string ToShiftJis(std::string_view utf8);
std::string FromShiftJis(std::string_view cp932);
