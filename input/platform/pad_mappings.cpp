#include "input/platform/pad_mappings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <tuple>

#include "base/platform/files.h"
#include "input/platform/joystick.h"

namespace platform {
namespace {

constexpr size_t kGuidDigits = 32;
// Where SDL's GUID keeps the CRC of the name, which mappings never carry (in
// the high half), and the device's version, which a mapping may leave out (in
// the low half).
constexpr uint64_t kCrcDigits = 0x0000FFFF00000000;
constexpr uint64_t kVersionDigits = 0x00000000FFFF0000;
constexpr size_t kChunk = 64 * 1024;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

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

// 32 hex digits as the key of their pad, the CRC left out as SDL leaves it
// out; nothing when they are no GUID.
std::optional<PadGuid> PadOf(std::string_view guid) {
  if (guid.size() != kGuidDigits) return std::nullopt;
  PadGuid pad;
  for (size_t i = 0; i < kGuidDigits; ++i) {
    const auto c = static_cast<unsigned char>(guid[i]);
    if (!std::isxdigit(c)) return std::nullopt;
    const auto digit =
        static_cast<uint64_t>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    uint64_t& half = i < kGuidDigits / 2 ? pad.high : pad.low;
    half = half << 4 | digit;
  }
  pad.high &= ~kCrcDigits;
  return pad;
}

// The pad a line maps, when SDL's file reader would take it; `crc` is its
// crc: field, empty when it has none.
std::optional<PadGuid> MappedPad(std::string_view line, std::string_view& crc) {
  bool found = false;
  const std::string_view platform = Field(line, "platform:", found);
  if (!found || !EqualsNoCase(platform, "Linux")) return std::nullopt;
  crc = Field(line, ",crc:", found);
  return PadOf(line.substr(0, std::min(line.find(','), line.size())));
}

// SDL reads the text as a C string: a line ends at a zero byte as well.
std::string_view UpToZero(std::string_view line) {
  return line.substr(0, std::min(line.find('\0'), line.size()));
}

}  // namespace

size_t PadMappings::AddFile(const std::string& path) {
  static_assert(kPadMappingsLimit <= 1u << 24, "a line's length is kept in 24 bits");
  if (files_.size() == kMostFiles) return 0;
  const File file(OpenRegularFile(path.c_str()));
  if (!file) return 0;
  const auto fileIndex = static_cast<uint32_t>(files_.size());
  const size_t before = lines_.size();
  const auto take = [&](std::string_view line, size_t at) {
    line = UpToZero(line);
    std::string_view crc;
    if (const std::optional<PadGuid> pad = MappedPad(line, crc)) {
      lines_.push_back({*pad, static_cast<uint32_t>(at), static_cast<uint32_t>(line.size()),
                        fileIndex, crc.empty() ? 0u : 1u});
    }
  };
  // Read a piece at a time, so that a file of the largest size is never held
  // whole; only a line that runs over a piece's end is put together.
  std::vector<char> chunk(kChunk);
  std::string pending;  // the start of a line that runs on into the next piece
  size_t pendingAt = 0, offset = 0;
  while (offset < kPadMappingsLimit) {
    const size_t got =
        std::fread(chunk.data(), 1, std::min(kChunk, kPadMappingsLimit - offset), file.get());
    if (got == 0) break;
    std::string_view rest(chunk.data(), got);
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
      const size_t at = offset + static_cast<size_t>(rest.data() - chunk.data());
      if (pending.empty()) {
        take(rest.substr(0, end), at);
      } else {
        pending.append(rest.substr(0, end));
        take(pending, pendingAt);
        pending.clear();
      }
      rest.remove_prefix(end + 1);
    }
    if (!rest.empty()) {
      if (pending.empty()) pendingAt = offset + static_cast<size_t>(rest.data() - chunk.data());
      pending.append(rest);
    }
    offset += got;
  }
  // A last line without its newline counts where the file ended; one cut at
  // the limit could still read as a mapping, with buttons lost.
  if (!pending.empty() && offset < kPadMappingsLimit) take(pending, pendingAt);
  const size_t taken = lines_.size() - before;
  if (taken == 0) return 0;
  files_.push_back(path);
  // By pad, and each pad's lines in the order they were read: a later line
  // without a crc: field is all SDL would keep of those before it. Sorted and
  // thinned out in place, so that reading never needs room for a second list.
  std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
    return std::tie(a.pad, a.file, a.at) < std::tie(b.pad, b.file, b.at);
  });
  // From the last line of each pad back, so that no line is looked at twice.
  std::optional<PadGuid> padSeen;
  bool later = false;  // a later line of this pad has no crc: field
  const auto kept = std::remove_if(lines_.rbegin(), lines_.rend(), [&](const Line& line) {
    if (padSeen != line.pad) later = false;
    padSeen = line.pad;
    const bool replaced = !line.crc && later;
    later |= !line.crc;
    return replaced;
  });
  lines_.erase(lines_.begin(), kept.base());
  lines_.shrink_to_fit();
  return taken;
}

std::vector<std::string> PadMappings::LinesFor(std::string_view guid) const {
  std::vector<std::string> found;
  const std::optional<PadGuid> pad = PadOf(guid);
  if (!pad) return found;
  std::vector<File> open(files_.size());
  const auto take = [&](const PadGuid& wanted) {
    const size_t first = found.size();
    std::vector<std::string> crcs;  // of the lines found for `wanted`, "" for none
    const auto [from, to] =
        std::equal_range(lines_.begin(), lines_.end(), Line{wanted, 0, 0, 0, 0},
                         [](const Line& a, const Line& b) { return a.pad < b.pad; });
    for (auto it = from; it != to; ++it) {
      File& file = open[it->file];
      if (!file) file.reset(OpenRegularFile(files_[it->file].c_str()));
      std::string text(it->length, '\0');
      if (!file || std::fseek(file.get(), static_cast<long>(it->at), SEEK_SET) != 0 ||
          std::fread(text.data(), 1, text.size(), file.get()) != text.size())
        continue;
      // The file may have changed since it was read.
      std::string_view crc;
      const std::optional<PadGuid> now = MappedPad(text, crc);
      if (!now || *now != wanted || text.find('\n') != std::string::npos ||
          UpToZero(text).size() != text.size())
        continue;
      // As SDL keeps them: one line for each crc:, the later one.
      const auto same = std::find(crcs.begin(), crcs.end(), crc);
      if (same != crcs.end()) {
        found[first + static_cast<size_t>(same - crcs.begin())] = std::move(text);
      } else {
        crcs.emplace_back(crc);
        found.push_back(std::move(text));
      }
    }
  };
  take(*pad);
  // SDL also takes a mapping written without the version for such a pad.
  PadGuid versionless = *pad;
  versionless.low &= ~kVersionDigits;
  if (versionless != *pad) take(versionless);
  return found;
}

}  // namespace platform
