#pragma once
#include <string>

// --verify FILE: prints the run's length and whether it ended as recorded.
// 0 when it did, 1 when it parted from its recording, 2 when FILE is not a
// replay that can be read.
int VerifyReplayCommand(const std::string& path);
// --replay FILE: the game in its window plays the replay and ends after its
// game-over screen, or when button 1 or Escape stops it: 0; 2 when FILE is
// not a replay that can be read.
int WatchReplayCommand(const std::string& path);
