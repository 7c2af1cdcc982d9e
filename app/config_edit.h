#pragma once
#include <string>
#include <string_view>

// One key of config.ini given a new value: its section ("CONFIG", "KEYS") and
// its name as the game spells them.
struct ConfigChange {
  std::string section;
  std::string name;
  std::string value;
};

// config.ini's text with the change made, and every other byte as it was: the
// line the game reads for the key (the first of its name in any section of
// that name) takes the new value, keeping what stands around the value (the
// blanks, an inline comment, a CR); a key the file lacks goes under the last
// entry of the first section of its name, and a missing section goes at the
// end with the key under it. New lines end as the file's first line does.
std::string EditConfig(std::string_view text, const ConfigChange& change);

// Makes the change in the file at `path` by the temporary file and a rename,
// and makes the file when there is none. False, with the file untouched, when
// it is a link, no regular file, more than the game reads, or cannot be
// written (read-only, also to a superuser; in a folder that takes no new file and a file that
// takes no bytes).
bool SaveConfigChange(const std::string& path, const ConfigChange& change);
