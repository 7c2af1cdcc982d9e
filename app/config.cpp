#include "app/config.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/platform/ini_reader.h"
#include "base/platform/files.h"

namespace {

// The one list of keys: the reader, the launcher's config.ini and the manual
// page all come from it. A meaning is one line, said to the player.
struct Key {
  const char* name;
  int Config::*plain;
  int32_t GraphicsConfig::*display;
  const char* meaning;
};

constexpr Key kKeys[] = {
    {"Width", nullptr, &GraphicsConfig::Width,
     "width of the picture and of the window's inner area, in pixels"},
    {"Height", nullptr, &GraphicsConfig::Height,
     "height of the picture and of the window's inner area, in pixels"},
    {"FullScreen", nullptr, &GraphicsConfig::FullScreen,
     "not 0: full screen, with the mouse cursor hidden"},
    {"VSYNC_WAIT", nullptr, &GraphicsConfig::VSYNC_WAIT,
     "not 0, in full screen: switch the display to 60 Hz, whose retrace then paces the frames"},
    {"D3DX_SPRITE", nullptr, &GraphicsConfig::D3DX_SPRITE,
     "1: draw sprites through the renderer's copy path instead of the game's own quads"},
    {"DRAWLEVEL", nullptr, &GraphicsConfig::DRAWLEVEL,
     "not 0: draw the picture every second frame only, for slow machines"},
    {"HARD_TL", nullptr, &GraphicsConfig::HARD_TL,
     "renderer: 0 the default one (software where OpenGL would draw on the CPU), 1 "
     "accelerated first, 2 software; others refuse to start"},
    {"FOG", nullptr, &GraphicsConfig::FOG, "not 0: set up the depth fog (it cannot be seen)"},
    {"BIT", nullptr, &GraphicsConfig::BIT, "colour depth in full screen: 0 16-bit, not 0 32-bit"},
    {"WindowScale", nullptr, &GraphicsConfig::WindowScale,
     "the window's inner area in whole multiples of the picture, at most what fits the desktop; "
     "0: the largest that fits"},
    {"IntegerScale", nullptr, &GraphicsConfig::IntegerScale,
     "not 0: full screen in whole multiples only, every pixel square, black all round"},
    {"FPS", &Config::FPS, nullptr, "not 0: show the measured frame rate at the bottom right"},
    {"SOUND", &Config::SOUND, nullptr, "1: sound effects; any other value mutes them"},
    {"BGM", &Config::BGM, nullptr, "1: music during play; any other value turns it off"},
    {"PauseOnFocusLoss", &Config::PauseOnFocusLoss, nullptr,
     "not 0: a run pauses when the window loses the focus; 0 lets it run on"},
    {"SoundVolume", &Config::SoundVolume, nullptr,
     "the sound effects' level, 0 (silent) to 100 (the game's own, the loudest)"},
    {"MusicVolume", &Config::MusicVolume, nullptr,
     "the music's level, 0 (silent) to 100 (the game's own, the loudest)"},
    {"BallMarks", &Config::BallMarks, nullptr,
     "not 0: a dark cross on every orange ball, so it stands apart from green in any colours"},
    {"Language", &Config::Language, nullptr,
     "1: the guide and the messages in English; any other value keeps them in Japanese"},
    {"PresentWait", &Config::PresentWait, nullptr,
     "not 0: each frame is shown at an even time after the frame began; 0 shows it the moment it "
     "is drawn, evenness given up for a little less lag"},
};
constexpr int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

const ButtonKey kButtonKeys[] = {
    {"Button1", &Config::Button1, "the key of button 1 (turn, skip, start), by SDL's key name"},
    {"Button1Second", &Config::Button1Second, "a second key of button 1"},
    {"Button2", &Config::Button2, "the key of button 2 (jump, watch the record's run)"},
    {"Button2Second", &Config::Button2Second, "a second key of button 2"},
};
constexpr int kButtonKeyCount = sizeof(kButtonKeys) / sizeof(kButtonKeys[0]);

constexpr bool EveryKeySaysWhatItDoes() {
  for (const Key& key : kKeys) {
    if (!key.meaning || !*key.meaning) return false;
  }
  return true;
}
static_assert(EveryKeySaysWhatItDoes(),
              "a config.ini key without its line: the launcher's config.ini and the manual page "
              "say what every key does");

struct Reading {
  Config config;
  bool seen[kKeyCount] = {};
  bool buttonSeen[kButtonKeyCount] = {};
};

int& Field(Config& config, const Key& key) {
  return key.plain ? config.*key.plain : config.graphics.*key.display;
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// inih's own line reading would take an indented line for more of the value
// before it (so "  Width=800" after "FOG=0" was lost), would read the rest of
// a long line as a line of its own, and splits a key from its value at ':' as
// well as '='. So it gets each line cut to its first size - 1 (199)
// characters, without leading blanks, and a line whose key ends at ':' as an
// empty one.
char* NextLine(char* line, int size, void* stream) {
  std::string_view& rest = *static_cast<std::string_view*>(stream);
  if (rest.empty()) return nullptr;
  const size_t end = std::min(rest.find('\n'), rest.size());
  const int length = static_cast<int>(std::min(end, static_cast<size_t>(size - 1)));
  std::memcpy(line, rest.data(), static_cast<size_t>(length));
  rest.remove_prefix(std::min(end + 1, rest.size()));
  int start = 0;
  while (start < length && IsBlank(line[start])) ++start;
  std::memmove(line, line + start, static_cast<size_t>(length - start));
  line[length - start] = '\0';
  if (line[0] != '[' && line[0] != ';' && line[0] != '#' && line[std::strcspn(line, "=:")] == ':') {
    line[0] = '\0';
  }
  return line;
}

// Whether the integer rule reads all of the value: an optional sign and
// digits after its blanks, and nothing else.
bool IsNumber(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '-' || *text == '+') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  while (std::isdigit(static_cast<unsigned char>(*text))) ++text;
  return *text == '\0';
}

int OnEntry(void* user, const char* section, const char* name, const char* value) {
  auto& reading = *static_cast<Reading*>(user);
  if (NamesSection(section, "KEYS")) {
    for (int i = 0; i < kButtonKeyCount; ++i) {
      if (reading.buttonSeen[i] || strcasecmp(name, kButtonKeys[i].name) != 0) continue;
      reading.buttonSeen[i] = true;
      reading.config.*kButtonKeys[i].field = value;
    }
    return 1;
  }
  if (!NamesSection(section, "CONFIG")) return 1;
  for (int i = 0; i < kKeyCount; ++i) {
    // Like the classic profile reader, the first occurrence of a key wins.
    if (reading.seen[i] || strcasecmp(name, kKeys[i].name) != 0) continue;
    reading.seen[i] = true;
    const int read = ParseIniInteger(value);
    Field(reading.config, kKeys[i]) = read;
    // The rule stands as the game always read it, but a value that is no
    // number (SoundVolume=abc reads as 0, silent) is the player's to hear of.
    if (!IsNumber(value)) {
      std::fprintf(stderr, "vindrel: config.ini [CONFIG] %s=%s: not a number; %s reads as %d\n",
                   kKeys[i].name, value, kKeys[i].name, read);
    }
  }
  return 1;  // keep reading past lines the parser dislikes
}

// The line reader under ScanConfig: NextLine's lines, counted, with the
// headings said as the reading finds them.
struct Scan {
  std::string_view rest;
  const ConfigLineVisitor* visitor;
  int line = -1;
};

// A heading's name between its brackets as ReadIniStream and inih take it
// from a line NextLine gave: the first line's byte order mark passed over,
// blanks skipped, then '[' and the name up to ']' before any inline comment.
bool HeadingOf(const char* line, bool first, std::string_view& name) {
  if (first && std::strncmp(line, "\xEF\xBB\xBF", 3) == 0) line += 3;
  while (*line && IsBlank(*line)) ++line;
  if (*line != '[') return false;
  const char* start = ++line;
  bool afterBlank = false;
  for (; *line && *line != ']' && !(afterBlank && *line == ';'); ++line)
    afterBlank = IsBlank(*line);
  if (*line != ']') return false;
  // Names are kept to 49 bytes, as both readers keep them.
  name = std::string_view(start, std::min<size_t>(static_cast<size_t>(line - start), 49));
  return true;
}

char* NextScannedLine(char* line, int size, void* stream) {
  auto& scan = *static_cast<Scan*>(stream);
  if (!NextLine(line, size, &scan.rest)) return nullptr;
  ++scan.line;
  if (std::string_view name; HeadingOf(line, scan.line == 0, name) && scan.visitor->onSection)
    scan.visitor->onSection(name, scan.line);
  return line;
}

int OnScannedEntry(void* user, const char* section, const char* name, const char*) {
  const auto& scan = *static_cast<Scan*>(user);
  if (scan.visitor->onEntry) scan.visitor->onEntry(section, name, scan.line);
  return 1;
}

}  // namespace

// "[ CONFIG ]" names the section as "[CONFIG]" does: blanks around a name
// never count, in brackets as before an "=".
bool NamesSection(std::string_view written, std::string_view name) {
  while (!written.empty() && IsBlank(written.front())) written.remove_prefix(1);
  while (!written.empty() && IsBlank(written.back())) written.remove_suffix(1);
  return written.size() == name.size() &&
         strncasecmp(written.data(), name.data(), name.size()) == 0;
}

void ScanConfig(std::string_view text, const ConfigLineVisitor& visitor) {
  Scan scan{text, &visitor};
  platform::ReadIni(NextScannedLine, &scan, OnScannedEntry, &scan);
}

std::vector<ConfigKey> ConfigKeys() {
  Config defaults;
  std::vector<ConfigKey> keys;
  for (const Key& key : kKeys) keys.push_back({key.name, Field(defaults, key), key.meaning});
  return keys;
}

std::vector<ButtonKey> ButtonKeys() { return {std::begin(kButtonKeys), std::end(kButtonKeys)}; }

int ParseIniInteger(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

Config ReadConfig(const std::string& path) {
  // Only a regular file is read, and only its start: a link to a device that
  // never ends, or a FIFO, gives the defaults at once, as a missing file does.
  std::vector<uint8_t> bytes;
  if (platform::ReadFirstBytes(path.c_str(), kConfigReadLimit, bytes) != platform::ReadResult::Read)
    return Config();
  return ParseConfig(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Config ParseConfig(std::string_view text) {
  Reading reading;
  platform::ReadIni(NextLine, &text, OnEntry, &reading);
  return reading.config;
}

std::string ConfigPath() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return "config.ini";
  return (folder / "config.ini").string();
}
