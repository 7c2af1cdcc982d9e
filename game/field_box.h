#pragma once
// Boxes on whole field pixels, half-open: [left, right) x [top, bottom); two
// boxes touch when they share at least one pixel.
#include "game/objects.h"

constexpr int kBlockSize = 16;

struct Box {
  int left, top, right, bottom;
  bool Touches(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// The whole box of a block standing at (x, y).
inline Box Full(int x, int y) { return {x, y, x + kBlockSize, y + kBlockSize}; }

// A grey ball's box with this frame's horizontal move taken back, and with
// its vertical move taken back.
inline Box XUndone(const CObjectBase& ball) { return Full(ball.x - ball.vx, ball.y); }
inline Box YUndone(const CObjectBase& ball) { return Full(ball.x, ball.y - ball.vy); }
