#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/field.h"
#include "game/field_box.h"
#include "game/objects.h"

// Finds a frame's rebound: the first active grey ball in list order that
// touches an arming or active trail dot once one of its moves is taken back,
// with the first such dot in list order, which is the pair a scan of every
// ball against every dot meets first. The balls are filed in a grid of the
// places where a dot touching them can stand, and each dot looks only into
// its own cell, so a frame costs one pass over the list, not balls times dots.
class ReboundSearch {
 public:
  // The list is offered block by block in order, with each block's place.
  void Start() {
    balls_.clear();
    dots_.clear();
  }
  void Offer(std::size_t place, const CBlock& block) {
    const auto index = static_cast<uint32_t>(place);
    if (block.kind == Grey && block.state == Active) {
      balls_.push_back(Ball{index, XUndone(block), YUndone(block), 0, 0, 0, 0});
    } else if (block.kind == Trail && (block.state == Arming || block.state == Active)) {
      dots_.push_back(Dot{index, block.x, block.y});
    }
  }
  // The places of the ball and the dot; false when no ball touches a dot.
  bool Find(std::size_t& ball, std::size_t& dot);

 private:
  struct Ball {
    uint32_t index;
    Box xUndone, yUndone;
    int column0, column1, row0, row1;  // the cells it is filed in
  };
  struct Dot {
    uint32_t index;
    int32_t x, y;
  };

  // Positions outside the field fall into the border cells, so the grid
  // covers every position while staying the field's size.
  static constexpr int kCell = 16;
  // A ball stands at most at the walls, and a dot touching it within a block
  // beyond them.
  static constexpr int kColumns = (kWallRight + kBlockSize) / kCell + 1;
  static constexpr int kRows = (kWallBottom + kBlockSize) / kCell + 1;
  static int Column(int64_t x) {
    return static_cast<int>(std::clamp<int64_t>(x, 0, kColumns * kCell - 1) / kCell);
  }
  static int Row(int64_t y) {
    return static_cast<int>(std::clamp<int64_t>(y, 0, kRows * kCell - 1) / kCell);
  }
  void FileBalls();

  // Kept between frames to spare the allocations; filled anew each frame.
  std::vector<Ball> balls_;  // in list order
  std::vector<Dot> dots_;    // in list order
  // Where each cell's balls begin in filed_; one more entry ends the last.
  std::vector<uint32_t> cellStart_;
  // Positions in balls_, cell by cell, each cell in list order.
  std::vector<uint32_t> filed_;
  std::vector<uint32_t> fillAt_;
};
