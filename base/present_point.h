#pragma once
#include <cstdint>

// When, after the frame wait ends, the finished frame goes to the screen.
// Presenting the moment the drawing is done would pass every change in the
// drawing's length on to the spacing of the frames the player sees. Instead
// the present waits for a point just past the longest work seen lately, so
// the presents lie as evenly apart as the wakes, at the price of that margin
// in lag. A longer frame moves the point out at once (that frame is late
// anyway); it comes back only a millisecond at a time, after a while without
// such work, since every move of the point is one uneven interval.
// Times are whole milliseconds of the frame clock, counted from the wake.
class PresentPoint {
 public:
  // Never later than this after the wake: a machine that needs more for a
  // frame's work presents at once rather than losing the time to a wait.
  static constexpr uint32_t kLatestMs = 8;
  // Frames the point stays before it may come a millisecond nearer: five
  // seconds at 60 frames a second, so work that comes once a second (the
  // replay's checkpoints) keeps it where it is.
  static constexpr int kSettleFrames = 300;

  // Takes this frame's work, the whole milliseconds the clock moved on since
  // the wake, and gives the point to present at. The drawing ended somewhere
  // inside its last millisecond, so the point lies past that one.
  uint32_t Next(uint32_t workMs);

 private:
  uint32_t pointMs_ = 1;
  uint32_t neededSinceMove_ = 0;
  int framesSinceMove_ = 0;
};
