#include "input/platform/pad_mappings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "base/platform/files.h"
#include "input/platform/joystick.h"

namespace platform {
namespace {

constexpr size_t kGuidDigits = 32;
// Where SDL's GUID keeps the CRC of the name, which mappings never carry,
// and the device's version, which a mapping may leave out.
constexpr size_t kCrcAt = 4;
constexpr size_t kVersionAt = 24;
constexpr size_t kFieldDigits = 4;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The value of the first `name` field of a line, up to the comma after it;
// `found` is false when there is no such field or no comma ends it.
std::string_view Field(std::string_view line, std::string_view name, bool& found) {
  found = false;
  const size_t at = line.find(name);
  if (at == std::string_view::npos) return {};
  const size_t from = at + name.size();
  const size_t comma = line.find(',', from);
  if (comma == std::string_view::npos) return {};
  found = true;
  return line.substr(from, comma - from);
}

// The GUID as the key of its pad: lower case, the CRC left out as SDL leaves
// it out; empty when it is no GUID of 32 hex digits.
std::string PadKey(std::string_view guid) {
  if (guid.size() != kGuidDigits) return {};
  std::string key(guid);
  for (char& c : key) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  key.replace(kCrcAt, kFieldDigits, kFieldDigits, '0');
  return key;
}

}  // namespace

size_t PadMappings::Add(std::string_view text) {
  size_t taken = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    // SDL reads the text as a C string: a line ends at a zero byte as well.
    std::string_view line = text.substr(0, end);
    line = line.substr(0, std::min(line.find('\0'), line.size()));
    text.remove_prefix(std::min(end + 1, text.size()));
    bool found = false;
    const std::string_view platform = Field(line, "platform:", found);
    if (!found || !EqualsNoCase(platform, "Linux")) continue;
    const std::string key = PadKey(line.substr(0, std::min(line.find(','), line.size())));
    if (key.empty()) continue;
    const std::string crc(Field(line, ",crc:", found));
    std::vector<Line>& lines = byPad_[key];
    const auto same =
        std::find_if(lines.begin(), lines.end(), [&](const Line& kept) { return kept.crc == crc; });
    if (same != lines.end()) {
      same->text.assign(line);
    } else {
      lines.push_back({crc, std::string(line)});
    }
    ++taken;
  }
  return taken;
}

size_t PadMappings::AddFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadFirstBytes(path.c_str(), kPadMappingsLimit, bytes) != ReadResult::Read) return 0;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A line cut at the limit could still read as a mapping, with buttons lost.
  if (bytes.size() == kPadMappingsLimit) text = text.substr(0, text.rfind('\n') + 1);
  return Add(text);
}

std::vector<std::string_view> PadMappings::LinesFor(std::string_view guid) const {
  std::vector<std::string_view> found;
  const std::string key = PadKey(guid);
  if (key.empty()) return found;
  const auto take = [&](const std::string& pad) {
    if (const auto it = byPad_.find(pad); it != byPad_.end()) {
      for (const Line& line : it->second) found.push_back(line.text);
    }
  };
  take(key);
  // SDL also takes a mapping written without the version for such a pad.
  std::string versionless = key;
  versionless.replace(kVersionAt, kFieldDigits, kFieldDigits, '0');
  if (versionless != key) take(versionless);
  return found;
}

}  // namespace platform
