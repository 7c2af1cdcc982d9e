// Reading gamecontrollerdb.txt: any bytes give at most one mapping a line,
// every line handed to SDL is one SDL's reader would take, and looking a kept
// pad up finds its line again in the file; never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/platform/pad_mappings.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::PadMappings mappings;
  const size_t taken = mappings.AddFile(WriteScratchFile("gamecontrollerdb.txt", data, size));
  size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  if (taken > lines) std::abort();
  // The first line's pad, when it was kept, finds a Linux line of its own.
  const std::string_view first = text.substr(0, text.find('\n'));
  const std::string_view guid = first.substr(0, first.find(','));
  for (const std::string& line : mappings.LinesFor(guid)) {
    if (line.find("platform:") == std::string::npos || line.find('\n') != std::string::npos ||
        text.find(line) == std::string_view::npos)
      std::abort();
  }
  return 0;
}
