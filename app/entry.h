#pragma once

namespace replay {
struct Recording;
}

// The whole life of the program: start-up, the message loop, shutdown.
// Returns the exit code of a normal end. With a replay, the program skips the
// logo and the title, plays it and ends after it.
int RunGame(const replay::Recording* replay = nullptr);
