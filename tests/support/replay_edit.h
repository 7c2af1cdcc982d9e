#pragma once
#include <cstdint>
#include <vector>

#include "replay/replay_file.h"

// Flips `bit` in the answers of recorded frame `frame` (counted from 1),
// keeping the runs run-length encoded: a recording of another run whose
// checkpoints and end are still the first one's.
inline void FlipAnswer(replay::Recording& recording, uint32_t frame, uint16_t bit) {
  std::vector<uint16_t> frames;
  for (const replay::Run& run : recording.runs)
    frames.insert(frames.end(), run.frames, run.answers);
  frames.at(frame - 1) ^= bit;
  recording.runs.clear();
  for (uint16_t answers : frames) {
    if (recording.runs.empty() || recording.runs.back().answers != answers) {
      recording.runs.push_back({answers, 0});
    }
    recording.runs.back().frames += 1;
  }
}
