#include <fontconfig/fontconfig.h>

#include "graphics/platform/font_file.h"

namespace render {

std::string FontFile(const char* pattern, int& index) {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return file;
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  // The game asks once: fontconfig's configuration and mapped caches, a few
  // hundred KiB, go with it.
  FcFini();
  return file;
}

}  // namespace render
