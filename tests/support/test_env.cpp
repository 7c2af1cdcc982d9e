#include "tests/support/test_env.h"

#include <cstdlib>

namespace {

// Unit and scenario tests run headless, on SDL's dummy video and audio
// drivers, unless the caller chose otherwise.
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

std::string FromEnv(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

}  // namespace

std::string FixturesDir() { return FromEnv("VINDREL_FIXTURES", VINDREL_FIXTURES_DIR); }
std::string GameDir() { return FromEnv("VINDREL_GAME_DIR", VINDREL_BUILT_GAME_DIR); }
