#pragma once
#include <cstddef>
#include <cstdint>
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

// Oldest first; new blocks are appended.
extern std::vector<CBlock> blockList;
extern CPlayer player;

void InitBlock(CBlock& block, int x, int y, int kind);
void AddBlock(int x, int y, int kind);
// Removes the block at `index`; the blocks behind it close up in order, so a
// scan goes on at the same index (and ends if the removed block was the last).
void RemoveBlock(std::size_t index);
