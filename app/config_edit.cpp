#include "app/config_edit.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/config.h"
#include "base/platform/files.h"

namespace {

// As the game reads a line: at most its first 199 bytes, and up to a NUL.
constexpr size_t kReadLine = 199;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// The line the game reads `change`'s key from, with its value replaced.
std::string WithValue(const std::string& line, bool first, const ConfigChange& change) {
  const size_t seen = std::min({line.size(), kReadLine, line.find('\0')});
  const size_t equals = line.find('=');
  // The inline comment starts at a ';' after a blank, counted from the byte
  // after '=' as the reading counts.
  size_t stop = equals + 1;
  for (bool afterBlank = false; stop < seen && !(afterBlank && line[stop] == ';'); ++stop)
    afterBlank = IsBlank(line[stop]);
  size_t start = equals + 1;
  while (start < stop && IsBlank(line[start])) ++start;
  // An empty value goes right after '=': behind the blanks it would end a
  // comment's leading blank, or follow the line's CR.
  if (start == stop) start = equals + 1;
  size_t end = stop;
  while (end > start && IsBlank(line[end - 1])) --end;
  // A value that starts with ';' after a blank would read as a comment.
  if (!change.value.empty() && change.value.front() == ';') start = equals + 1;
  // What the reading never saw (past its cut, or a NUL) would come into view
  // behind a shorter value: a value that ran into it takes the rest of the line.
  const bool runsOn = stop == seen && seen < line.size();
  std::string edited = line.substr(0, start);
  edited.append(change.value);
  if (!runsOn) {
    edited.append(line, end);
  } else if (line.back() == '\r') {
    edited += '\r';
  }
  if (start + change.value.size() < kReadLine && edited.find('\0') >= start + change.value.size())
    return edited;
  // Blanks before the key that would push the value past the cut go.
  const bool mark = first && line.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::string canonical = mark ? "\xEF\xBB\xBF" : "";
  canonical.append(change.name).append("=").append(change.value);
  if (!line.empty() && line.back() == '\r') canonical += '\r';
  return canonical;
}

}  // namespace

std::string EditConfig(std::string_view text, const ConfigChange& change) {
  std::vector<std::string> lines = SplitLines(text);
  const bool endsInNewline = text.empty() || text.back() == '\n';
  std::optional<int> read, heading, lastEntry, nextHeading;
  ScanConfig(text, {[&](std::string_view section, int line) {
                      const bool ours = NamesSection(section, change.section);
                      if (ours && !heading) heading = line;
                      if (!ours && heading && !nextHeading) nextHeading = line;
                    },
                    [&](std::string_view section, std::string_view name, int line) {
                      if (!NamesSection(section, change.section)) return;
                      if (!read && name.size() == change.name.size() &&
                          strncasecmp(name.data(), change.name.data(), name.size()) == 0)
                        read = line;
                      if (heading && !nextHeading) lastEntry = line;
                    }});
  const std::string newline =
      !lines.empty() && !lines[0].empty() && lines[0].back() == '\r' ? "\r" : "";
  const std::string entry = change.name + "=" + change.value + newline;
  if (read) {
    const auto at = static_cast<size_t>(*read);
    lines[at] = WithValue(lines[at], at == 0, change);
  } else if (heading) {
    lines.insert(lines.begin() + std::max(*heading, lastEntry.value_or(*heading)) + 1, entry);
  } else {
    lines.push_back("[" + change.section + "]" + newline);
    lines.push_back(entry);
  }
  std::string edited;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) edited += '\n';
    edited += lines[i];
  }
  if (endsInNewline && !lines.empty()) edited += '\n';
  return edited;
}

bool SaveConfigChange(const std::string& path, const ConfigChange& change) {
  // A link is the player's own arrangement: a rename would put a file in its place.
  if (platform::IsLink(path.c_str()) || platform::MarkedReadOnly(path.c_str())) return false;
  std::vector<uint8_t> bytes;
  const platform::ReadResult read =
      platform::ReadFirstBytes(path.c_str(), kConfigReadLimit + 1, bytes);
  if (read != platform::ReadResult::Read && read != platform::ReadResult::Missing) return false;
  if (bytes.size() > kConfigReadLimit) return false;
  const std::string edited = EditConfig(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), change);
  return platform::ReplaceFile(path.c_str(), reinterpret_cast<const uint8_t*>(edited.data()),
                               edited.size())
      .Done();
}
