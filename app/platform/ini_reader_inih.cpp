/*
 * Passes the line reader and handler straight to inih, whose result is ignored.
 */
#include <ini.h>

#include "app/platform/ini_reader.h"

namespace platform {

void ReadIni(IniLineReader nextLine, void* stream, IniEntryHandler onEntry, void* user) {
  ini_parse_stream(nextLine, stream, onEntry, user);
}

}  // namespace platform
