#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The pad mappings of gamecontrollerdb.txt files, in the SDL community's
// format, kept by the pad they name. Reading takes time linear in the size of
// the text; SDL is handed a pad's lines only when that pad is plugged in, since
// SDL's own reader searches all its mappings for every line it adds and so
// takes time that grows with the square of a file.
class PadMappings {
 public:
  // Takes the lines of `text` that SDL's file reader takes: a mapping for
  // Linux (`platform:Linux`, in any case). A later line for the same pad
  // replaces an earlier one, as it does in SDL. How many lines it took.
  size_t Add(std::string_view text);
  // Add for the file at `path`: only a regular file, only its first
  // kPadMappingsLimit bytes, up to their last whole line. 0 when it cannot be
  // read.
  size_t AddFile(const std::string& path);
  // The lines that can map a pad whose GUID reads `guid` (SDL's 32 hex
  // digits): those SDL matches to it, with the version left out too.
  std::vector<std::string_view> LinesFor(std::string_view guid) const;

 private:
  struct Line {
    std::string crc;  // the line's crc: field, which tells pads of one GUID apart
    std::string text;
  };
  std::unordered_map<std::string, std::vector<Line>> byPad_;
};

}  // namespace platform
