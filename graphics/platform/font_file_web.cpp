#include "graphics/platform/font_file.h"

namespace render {

// A page has no system fonts: it carries one face, made at build time from
// the desktop's answer to the game's pattern, cut down to the characters the
// game draws. Every pattern gets it.
std::string FontFile(const char*, int& index) {
  index = 0;
  return kWebFontFile;
}

}  // namespace render
