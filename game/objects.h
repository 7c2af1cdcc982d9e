#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

enum BlockKind { Trail = 0, Green = 1, Orange = 2, Grey = 5 };

enum BlockState { Arming = 0, Active = 1, Expired = 2, Rebound = 5, Hit = 10, Bursting = 11 };

// Everything on the field that moves or can be touched.
class CObjectBase {
 public:
  virtual ~CObjectBase() = default;
  int32_t x = 0;
  int32_t y = 0;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t state = 0;
  int32_t kind = 0;
  int32_t phaseClock = 0;
};

// A trail dot or a ball.
class CBlock : public CObjectBase {
 public:
  int32_t life = 0;
  uint8_t removeFlag = 0;
  std::vector<int32_t> fragX;
  std::vector<int32_t> fragY;
  std::vector<int32_t> fragVX;
  std::vector<int32_t> fragVY;
};

// The figure; phaseClock is its trailClock.
class CPlayer : public CObjectBase {
 public:
  int32_t& trailClock() { return phaseClock; }
  int32_t heading = 0;
  int32_t reverseTurn = 0;
};

struct RunState;

// A block of `kind` at (x, y) as the run lays it: a trail dot lives by the
// run's level, and every block takes its draws from the run's generator.
void InitBlock(RunState& run, CBlock& block, int x, int y, int kind);
// Such a block, appended to the run's blocks.
void AddBlock(RunState& run, int x, int y, int kind);
// One scan of the list in order that removes every block for which
// keep(block, place) is false; the others close up in order, and `place` is
// where a kept block stands once the scan is over. The list closes up once
// per scan rather than once per removed block, which on a long trail would
// move every block behind each one that goes.
template <typename Keep>
void SweepBlocks(std::vector<CBlock>& blocks, Keep keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!keep(blocks[i], kept)) continue;
    if (kept != i) blocks[kept] = std::move(blocks[i]);
    ++kept;
  }
  blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(kept), blocks.end());
}
