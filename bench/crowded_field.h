#pragma once
// The field of a long run at its heaviest, for the benchmarks that measure a
// crowded game.
#include <vector>

#include "game/objects.h"
#include "screens/run_start.h"

namespace bench {

constexpr int kLargestField = 3750;
// A long run's heaviest field holds 180 grey balls beside 3750 dots.
constexpr int kGreysAtLargest = 180;
constexpr int kGreenBalls = 4;
constexpr int kOrangeBalls = 3;

// A field as a long run makes it: the figure in a clear band across the
// middle, dots everywhere else, and the grey balls in the band, where they
// touch nothing: so every rebound test runs over all of them. It becomes
// currentRun.blocks, and is given back.
inline std::vector<CBlock> MakeField(int dots) {
  currentRun.blocks.clear();
  for (int i = 0; i < dots; ++i) {
    const int x = (i * 37) % 634;
    int y = (i * 53) % 464;
    if (y > 200 && y < 290) y -= 100;
    AddBlock(currentRun, x, y, Trail);
    currentRun.blocks.back().state = Active;
    currentRun.blocks.back().life = 600;
  }
  const int greys = dots * kGreysAtLargest / kLargestField;
  for (int i = 0; i < greys; ++i) {
    // Clear of the dots above and below with either vertical move, and of
    // the figure at (320, 240).
    int x = (i * 97) % 540;
    if (x > 280) x += 80;
    AddBlock(currentRun, x, 220 + (i * 7) % 51, Grey);
    currentRun.blocks.back().state = Active;
  }
  for (int i = 0; i < kGreenBalls + kOrangeBalls; ++i) {
    AddBlock(currentRun, (i * 97) % 620, (i * 61) % 180, i < kGreenBalls ? Green : Orange);
    currentRun.blocks.back().state = Active;
  }
  return currentRun.blocks;
}

}  // namespace bench
