// Rewriting config.ini for one changed setting, on any file: the next start
// reads the new value and every other setting as before, and the file keeps
// every line but the one changed or added (and a section heading added with
// it).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/config.h"
#include "app/config_edit.h"

namespace {

struct Case {
  ConfigChange change;
  void (*set)(Config&);
};

const Case kCases[] = {
    {{"CONFIG", "Language", "1"}, [](Config& c) { c.Language = 1; }},
    {{"CONFIG", "SoundVolume", "90"}, [](Config& c) { c.SoundVolume = 90; }},
    {{"CONFIG", "FPS", "0"}, [](Config& c) { c.FPS = 0; }},
    {{"CONFIG", "WindowScale", "0"}, [](Config& c) { c.graphics.WindowScale = 0; }},
    {{"KEYS", "Button1", "Q"}, [](Config& c) { c.Button1 = "Q"; }},
    {{"KEYS", "Button2", ";"}, [](Config& c) { c.Button2 = ";"; }},
};

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// `after` is `before` with one line changed or added, or two added at the end.
bool OnlyTheChangedLines(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> was = Lines(before), is = Lines(after);
  size_t same = 0;
  while (same < was.size() && same < is.size() && was[same] == is[same]) ++same;
  if (is.size() == was.size() + 2) return same == was.size();
  // The lines after the one changed (or added) are the old ones.
  const size_t added = is.size() - was.size();
  if (is.size() < was.size() || added > 1 || same == is.size()) return added == 0;
  for (size_t i = same + 1; i < is.size(); ++i)
    if (is[i] != was[i - added]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Case& c = kCases[data[0] % std::size(kCases)];
  const std::string_view before(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string after = EditConfig(before, c.change);
  Config expected = ParseConfig(before);
  c.set(expected);
  if (!(ParseConfig(after) == expected)) std::abort();
  if (!OnlyTheChangedLines(before, after)) std::abort();
  return 0;
}
