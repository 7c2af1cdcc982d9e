#pragma once
#include <cstdint>

struct RunState;

namespace replay {

// What a recorded run's future depends on: the scene, the run's clocks and
// pause, the figure, every block, the latches and the generator's state. The stars, the
// slowness mark and the frame rate are left out: they follow the calendar
// seed and the machine's speed, and the rules never read them back.
uint64_t RunDigest(const RunState& run);
// The same with the stars, the slowness mark and the frame rate: a scripted
// test run repeats those too.
uint64_t FullStateDigest(const RunState& run);

}  // namespace replay
