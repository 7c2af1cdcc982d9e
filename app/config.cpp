#include "app/config.h"

#include <ini.h>
#include <strings.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

struct Key {
  const char* name;
  int Config::*plain;
  int32_t GraphicsConfig::*display;
};

constexpr Key kKeys[] = {
    {"Width", nullptr, &GraphicsConfig::Width},
    {"Height", nullptr, &GraphicsConfig::Height},
    {"FullScreen", nullptr, &GraphicsConfig::FullScreen},
    {"VSYNC_WAIT", nullptr, &GraphicsConfig::VSYNC_WAIT},
    {"D3DX_SPRITE", nullptr, &GraphicsConfig::D3DX_SPRITE},
    {"DRAWLEVEL", nullptr, &GraphicsConfig::DRAWLEVEL},
    {"HARD_TL", nullptr, &GraphicsConfig::HARD_TL},
    {"FOG", nullptr, &GraphicsConfig::FOG},
    {"BIT", nullptr, &GraphicsConfig::BIT},
    {"FPS", &Config::FPS, nullptr},
    {"SOUND", &Config::SOUND, nullptr},
    {"BGM", &Config::BGM, nullptr},
};
constexpr int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

struct Reading {
  Config config;
  bool seen[kKeyCount] = {};
};

int OnEntry(void* user, const char* section, const char* name, const char* value) {
  auto& reading = *static_cast<Reading*>(user);
  if (strcasecmp(section, "CONFIG") != 0) return 1;
  for (int i = 0; i < kKeyCount; ++i) {
    // Like the classic profile reader, the first occurrence of a key wins.
    if (reading.seen[i] || strcasecmp(name, kKeys[i].name) != 0) continue;
    reading.seen[i] = true;
    const int parsed = ParseIniInteger(value);
    if (kKeys[i].plain) {
      reading.config.*kKeys[i].plain = parsed;
    } else {
      reading.config.graphics.*kKeys[i].display = parsed;
    }
  }
  return 1;  // keep reading past lines the parser dislikes
}

}  // namespace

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
  Reading reading;
  ini_parse(path.c_str(), OnEntry, &reading);
  return reading.config;
}

std::string ConfigPath() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return "config.ini";
  return (folder / "config.ini").string();
}
