#include "app/ini_stream.h"
#include "app/platform/ini_reader.h"

namespace platform {

// The browser has no inih: the game's own reading, as inih does it.
void ReadIni(IniLineReader nextLine, void* stream, IniEntryHandler onEntry, void* user) {
  ReadIniStream(nextLine, stream, onEntry, user);
}

}  // namespace platform
