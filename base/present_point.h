#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// When, after the frame wait ends, the finished frame goes to the screen.
// Presenting the moment the drawing is done would pass every change in the
// drawing's length on to the spacing of the frames the player sees. Instead
// the present waits for a point just past the work that frames of the last
// few seconds needed, so the presents lie as evenly apart as the wakes, at
// the price of that wait in lag. A few frames of the window may need longer:
// they present late, and a rare long frame does not hold every other frame
// back for seconds. Times are microseconds from the wake: the work of a frame
// is a fraction of a millisecond, and a point rounded to whole milliseconds
// would keep every frame waiting for most of one.
class PresentPoint {
 public:
  // Never later than this after the wake: a machine that needs more for a
  // frame's work presents at once rather than losing the time to a wait.
  static constexpr uint32_t kLatestUs = 8000;
  // The frames it goes by: five seconds at 60 frames a second, so work that
  // comes once a second (the replay's checkpoints) counts five times.
  static constexpr std::size_t kFrames = 300;
  // Frames of those that may end past the point.
  static constexpr int kLateFrames = 2;
  // Beyond that work, for what the work's own timing leaves out: the clock's
  // reading after the drawing, and the wake from the wait.
  static constexpr uint32_t kMarginUs = 200;
  // The most the point comes nearer from one frame to the next. A move
  // shortens one interval by its size; in steps this small no interval
  // shows it, and a point pushed out by a burst of slow frames is back in
  // well under a second once they have left the window.
  static constexpr uint32_t kStepInUs = 100;

  // Takes this frame's work, the microseconds from the wake to the end of
  // the drawing, and gives the point to present at.
  uint32_t Next(uint32_t workUs);

 private:
  // The work of the window's frames, capped at the latest point.
  std::array<uint16_t, kFrames> work_{};
  std::size_t next_ = 0;
  uint32_t pointUs_ = kMarginUs;
};
