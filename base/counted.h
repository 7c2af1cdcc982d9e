#pragma once
#include <cstdint>
#include <string>

// "1 frame", "2 frames": a count with its noun, as the player's messages say it.
inline std::string Counted(uint64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
