#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/graphics_config.h"

// Everything config.ini can say. Keys missing from the file keep these defaults.
struct Config {
  GraphicsConfig graphics;
  int FPS = 0;
  int SOUND = 1;
  int BGM = 1;
  // Nonzero: losing the window's focus in play pauses the run.
  int PauseOnFocusLoss = 1;
  // 1: the player's texts in English; otherwise the game's Japanese.
  int Language = 0;
  // The effects' and the music's level in percent of the game's own, 0 to 100.
  int SoundVolume = 100;
  int MusicVolume = 100;
  // Nonzero: a dark cross on every orange ball, to tell it from green by shape.
  int BallMarks = 0;
  // Nonzero: a finished frame waits for its even point after the frame's
  // wake; 0 presents it the moment it is drawn.
  int PresentWait = 1;
  // Section KEYS: the keyboard keys of the two buttons, by SDL's key names.
  std::string Button1 = "Z";
  std::string Button1Second = "Space";
  std::string Button2 = "X";
  std::string Button2Second = "Return";

  bool operator==(const Config&) const = default;
};

// One key of config.ini as the player's texts list it (the config.ini that the
// launcher writes, the manual page): its name as spelled in the file, its
// default and one line on what it does.
struct ConfigKey {
  const char* name;
  int defaultValue;
  const char* meaning;
};
// Every key the game reads, in the order the texts list them.
std::vector<ConfigKey> ConfigKeys();

// One key of section KEYS, as the player's texts list it: the key of a
// button, named as SDL names keys.
struct ButtonKey {
  const char* name;
  std::string Config::*field;
  const char* meaning;
};
// Every key of section KEYS, in the order the texts list them.
std::vector<ButtonKey> ButtonKeys();

// How much of config.ini is read: far more than every key on lines of their
// own needs; the rest of a longer file is passed over.
constexpr size_t kConfigReadLimit = 1 << 20;

// Reads sections CONFIG and KEYS of an INI file. Section and keys are compared
// without regard to case; the first occurrence of a key wins; a missing or
// unreadable file, or anything that is not a regular file, gives the
// defaults. A key's name is taken as written, without the blanks around it.
// A value of [CONFIG] that is not all a number reads by the integer rule, and
// one line on stderr says so.
Config ReadConfig(const std::string& path);
// The same reading of config.ini's bytes.
Config ParseConfig(std::string_view text);

// Where config.ini's lines stand as the game reads them, line by line (lines
// counted from 0 and cut at each '\n'): every section heading with its name
// as written between the brackets, and every entry with its section and its
// name, in the order of the lines.
struct ConfigLineVisitor {
  std::function<void(std::string_view section, int line)> onSection;
  std::function<void(std::string_view section, std::string_view name, int line)> onEntry;
};
void ScanConfig(std::string_view text, const ConfigLineVisitor& visitor);
// Whether a section as written names `name`, as the reading takes it.
bool NamesSection(std::string_view written, std::string_view name);

// The INI integer rule: leading blanks, an optional sign, then decimal digits
// up to the first other character. No digits read as 0; values beyond the
// 32-bit range are clamped to it.
int ParseIniInteger(const char* text);

// "<current directory>/config.ini"; works for a current directory of any length.
std::string ConfigPath();
