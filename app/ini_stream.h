#pragma once
#include "app/platform/ini_reader.h"

// inih's reading of an INI stream, for a build without inih: Debian has no
// inih for the browser, and its source is not among the source packages the
// browser build is made from. It reads as ini_parse_stream does with the
// options Debian builds inih with: a UTF-8 byte order mark skipped, entries
// that go on over indented lines, ';' comments inside a line after a blank,
// lines of at most 200 bytes, sections and names of at most 49. The fuzz
// target ini_stream feeds it and inih the same bytes and compares every entry
// they hand on.
void ReadIniStream(platform::IniLineReader nextLine, void* stream,
                   platform::IniEntryHandler onEntry, void* user);
