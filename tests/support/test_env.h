#pragma once
#include <string>

// Folders that CTest hands to every test.
std::string FixturesDir();  // tests/fixtures in the source tree
std::string GameDir();      // the built game folder
