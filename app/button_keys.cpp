#include "app/button_keys.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/platform/events.h"
#include "app/platform/page.h"
#include "base/texts.h"
#include "graphics/shift_jis.h"

namespace {

// The guide is drawn in code page 932, which lacks many a key's character
// (ä, an accented letter): such a key is named in words instead.
std::string GuideName(const std::string& key) {
  return FromShiftJis(ToShiftJis(key)) == key ? key : "";
}

}  // namespace

// The guide names each button's first key; a button's second key stands in
// when the first has none. A page names them all, in the game's language.
void NameGuideKeysOfButtons() {
  std::string keys[platform::kButtonKeyCount];
  for (int i = 0; i < platform::kButtonKeyCount; ++i) keys[i] = platform::ButtonKeyName(i);
  const auto firstKey = [&keys](int first) {
    return GuideName(keys[first].empty() ? keys[first + 1] : keys[first]);
  };
  NameGuideKeys(firstKey(0), firstKey(2));
  platform::ShowButtonKeysOnPage(keys, language == English ? 1 : 0);
}

void NameButtonKeys(const Config& config) {
  const std::vector<ButtonKey> keys = ButtonKeys();
  std::string names[platform::kButtonKeyCount];
  for (int i = 0; i < platform::kButtonKeyCount; ++i) names[i] = config.*keys[i].field;
  platform::KeyNamed said[platform::kButtonKeyCount];
  platform::NameButtonKeys(names, said);
  NameGuideKeysOfButtons();
  for (int i = 0; i < platform::kButtonKeyCount; ++i) {
    using platform::KeyNaming;
    const KeyNaming how = said[i].how;
    const char* why = how == KeyNaming::Unknown    ? "SDL knows no key of that name"
                      : how == KeyNaming::Reserved ? "the game keeps that key for itself"
                      : how == KeyNaming::Taken    ? "a button key before it has that key"
                                                   : nullptr;
    if (!why) continue;
    const std::string kept = said[i].key.empty() ? "no key" : "the key " + said[i].key;
    std::fprintf(stderr, "vindrel: config.ini [KEYS] %s=%s: %s; %s keeps %s\n", keys[i].name,
                 names[i].c_str(), why, keys[i].name, kept.c_str());
  }
}
