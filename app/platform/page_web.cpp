/*
 * Asks the page's vindrelPage object through inline JavaScript at each call and keeps no copy, so
 * a flag the page sets later is seen.
 */
#include <emscripten.h>

#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return true; }

bool SharedRunRefused() {
  return EM_ASM_INT({ return vindrelPage.sharedRunRefused ? 1 : 0; }) != 0;
}

// The page that checks a shared run has no line to fill.
void ShowButtonKeysOnPage(const std::string (&keys)[kButtonKeyCount], int language) {
  // The script below passes exactly four names, so another count must not build.
  static_assert(kButtonKeyCount == 4);
  // UTF8ToString copies each name into a JavaScript string, so the page may keep them after this
  // returns.
  EM_ASM(
      {
        if (vindrelPage.onButtonKeys) {
          vindrelPage.onButtonKeys(
              [ UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), UTF8ToString($3) ], $4);
        }
      },
      keys[0].c_str(), keys[1].c_str(), keys[2].c_str(), keys[3].c_str(), language);
}

bool TitleImageSettled() {
  return EM_ASM_INT({ return vindrelPage.titleImageSettled ? 1 : 0; }) != 0;
}

}  // namespace platform
