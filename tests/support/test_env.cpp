#include "tests/support/test_env.h"

#include <cstdlib>

namespace {
std::string FromEnv(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}
}  // namespace

std::string FixturesDir() { return FromEnv("VINDREL_FIXTURES", "tests/fixtures"); }
std::string GameDir() { return FromEnv("VINDREL_GAME_DIR", "build/game"); }
