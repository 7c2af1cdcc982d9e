#pragma once

namespace platform {

// The INI reading under config.ini, as inih's ini_parse_stream does it (as
// Debian builds inih): lines from `nextLine` (at most size - 1 characters,
// false at the end), comments after ';' or '#' at the start and after " ;",
// sections in brackets, and every name=value or name:value of a line to
// `onEntry` with the current section, blanks trimmed. A line that fits none
// of these is skipped, and so is whatever the handler says of an entry.
using IniLineReader = char* (*)(char* line, int size, void* stream);
using IniEntryHandler = int (*)(void* user, const char* section, const char* name,
                                const char* value);
void ReadIni(IniLineReader nextLine, void* stream, IniEntryHandler onEntry, void* user);

}  // namespace platform
