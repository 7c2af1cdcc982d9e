#pragma once
#include <string>

namespace render {

// The file of the system font that answers `pattern` (a fontconfig name such
// as "Face:lang=ja"), and the face's index in it; empty when none does.
std::string FontFile(const char* pattern, int& index);

// Where the web build's page keeps its one face.
constexpr const char* kWebFontFile = "/fonts/gothic.ttf";

}  // namespace render
