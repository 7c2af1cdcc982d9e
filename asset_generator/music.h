#pragma once
#include <vector>

// The background music: a loop of whole bars at 150 beats per minute in A
// minor, 44.1 kHz stereo, encoded at Vorbis quality 0.4.
constexpr int kMusicRate = 44100;
constexpr float kMusicQuality = 0.4f;

struct Music {
  std::vector<float> left, right;
};

// Every note's tail, the echoes and the filters wrap from the end into the
// start, so the last sample runs on into the first: the piece loops seamlessly.
Music MakeMusic();
