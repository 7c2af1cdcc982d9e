#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The pad mappings of gamecontrollerdb.txt files, in the SDL community's
// format, found by the pad they name. Reading takes time linear in the size of
// the file; SDL is handed a pad's lines only when that pad is plugged in, since
// SDL's own reader searches all its mappings for every line it adds and so
// takes time that grows with the square of a file. Only where each pad's
// lines are is held, never their text: a file of the largest size would
// otherwise keep several times its size for the game's life.
// A pad's GUID as SDL matches it to mappings: its 32 hex digits without the
// CRC of its name.
struct PadGuid {
  uint64_t high = 0, low = 0;
  auto operator<=>(const PadGuid&) const = default;
};

class PadMappings {
 public:
  // Takes the lines of the regular file at `path`, read up to its first
  // kPadMappingsLimit bytes and their last whole line, that SDL's file reader
  // takes: a mapping for Linux (`platform:Linux`, in any case). A later line
  // for the same pad replaces an earlier one, as it does in SDL. How many
  // lines it took; 0 when the file cannot be read.
  size_t AddFile(const std::string& path);
  // The lines that can map a pad whose GUID reads `guid` (SDL's 32 hex
  // digits): those SDL matches to it, with the version left out too, read
  // again from their files. A line that no longer reads so there is passed over.
  std::vector<std::string> LinesFor(std::string_view guid) const;

 private:
  // Packed into 24 bytes: no file is read past its first 16 MiB.
  struct Line {
    PadGuid pad;
    uint32_t at;           // where in its file the line starts
    uint32_t length : 24;  // up to the end of the line, or its first zero byte
    uint32_t file : 7;     // its file's place in files_
    uint32_t crc : 1;      // it has a crc: field, which tells pads of one GUID apart
  };
  static constexpr size_t kMostFiles = 128;
  std::vector<std::string> files_;
  std::vector<Line> lines_;  // by pad, each pad's in the order of the files
};

}  // namespace platform
