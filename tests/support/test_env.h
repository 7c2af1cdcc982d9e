#pragma once
#include <string>

// Where the tests find their files.
std::string FixturesDir();  // tests/fixtures in the source tree ($VINDREL_FIXTURES overrides)
std::string GameDir();      // the built game folder ($VINDREL_GAME_DIR overrides)
