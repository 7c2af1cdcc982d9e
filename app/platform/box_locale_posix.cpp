#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstring>

#include "app/platform/box_locale.h"

namespace platform {

bool BoxLocaleDraws(const std::string& utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c < 0x80; })) return true;
  // The locale the box is drawn in, looked up without taking it for the
  // game. Like setlocale(LC_ALL, ""), it fails whole when one category
  // names a locale that is not there, and the box stays in C.
  const locale_t box = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  if (box == static_cast<locale_t>(nullptr)) return false;
  const bool unicode = std::strcmp(nl_langinfo_l(CODESET, box), "UTF-8") == 0;
  freelocale(box);
  return unicode;
}

}  // namespace platform
