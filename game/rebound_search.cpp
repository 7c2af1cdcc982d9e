#include "game/rebound_search.h"

void ReboundSearch::FileBalls() {
  cellStart_.assign(kColumns * kRows + 1, 0);
  for (Ball& ball : balls_) {
    // A dot's box of 16 from x overlaps [left, right) when left - 15 <= x < right.
    const int left = std::min(ball.xUndone.left, ball.yUndone.left);
    const int top = std::min(ball.xUndone.top, ball.yUndone.top);
    const int right = std::max(ball.xUndone.right, ball.yUndone.right);
    const int bottom = std::max(ball.xUndone.bottom, ball.yUndone.bottom);
    ball.column0 = Column(int64_t{left} - (kBlockSize - 1));
    ball.column1 = Column(int64_t{right} - 1);
    ball.row0 = Row(int64_t{top} - (kBlockSize - 1));
    ball.row1 = Row(int64_t{bottom} - 1);
    for (int row = ball.row0; row <= ball.row1; ++row)
      for (int column = ball.column0; column <= ball.column1; ++column)
        ++cellStart_[static_cast<std::size_t>(row * kColumns + column) + 1];
  }
  for (std::size_t cell = 1; cell < cellStart_.size(); ++cell)
    cellStart_[cell] += cellStart_[cell - 1];
  filed_.resize(cellStart_.back());
  fillAt_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t k = 0; k < balls_.size(); ++k) {
    const Ball& ball = balls_[k];
    for (int row = ball.row0; row <= ball.row1; ++row)
      for (int column = ball.column0; column <= ball.column1; ++column)
        filed_[fillAt_[static_cast<std::size_t>(row) * kColumns + column]++] =
            static_cast<uint32_t>(k);
  }
}

bool ReboundSearch::Find(std::size_t& ball, std::size_t& dot) {
  if (balls_.empty() || dots_.empty()) return false;
  FileBalls();

  // The dots go in list order, so the first dot that touches a ball is that
  // ball's first; a ball behind the best one found so far can no longer win.
  std::size_t best = balls_.size();
  for (const Dot& candidate : dots_) {
    const std::size_t cell =
        static_cast<std::size_t>(Row(candidate.y)) * kColumns + Column(candidate.x);
    const Box box = Full(candidate.x, candidate.y);
    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1] && filed_[k] < best; ++k) {
      const Ball& near = balls_[filed_[k]];
      if (box.Touches(near.xUndone) || box.Touches(near.yUndone)) {
        best = filed_[k];
        dot = candidate.index;
        break;
      }
    }
    if (best == 0) break;
  }
  if (best == balls_.size()) return false;
  ball = balls_[best].index;
  return true;
}
