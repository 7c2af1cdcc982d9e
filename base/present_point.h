#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// When, after the frame wait ends, the finished frame goes to the screen.
// Presenting the moment the drawing is done would pass every change in the
// drawing's length on to the spacing of the frames the player sees. Instead
// the present waits for a point just past the work that frames of the last
// few seconds needed, so the presents lie as evenly apart as the wakes, at
// the price of that margin in lag. A few frames of the window may need
// longer: they present late, and a rare long frame does not hold every other
// frame back for seconds. Each move of the point is one uneven interval, so
// it comes nearer only once no frame of the window needed it where it is.
// Times are whole milliseconds of the frame clock, counted from the wake.
class PresentPoint {
 public:
  // Never later than this after the wake: a machine that needs more for a
  // frame's work presents at once rather than losing the time to a wait.
  static constexpr uint32_t kLatestMs = 8;
  // The frames it goes by: five seconds at 60 frames a second, so work that
  // comes once a second (the replay's checkpoints) counts five times.
  static constexpr std::size_t kFrames = 300;
  // Frames of those that may end past the point.
  static constexpr int kLateFrames = 2;

  // Takes this frame's work, the whole milliseconds the clock moved on since
  // the wake, and gives the point to present at. The drawing ended somewhere
  // inside its last millisecond, so the point lies past that one.
  uint32_t Next(uint32_t workMs);

 private:
  // Some frame of the window worked this long or longer.
  bool Reached(uint32_t workMs) const;

  std::array<uint8_t, kFrames> work_{};
  std::size_t next_ = 0;
  uint32_t pointMs_ = 1;
  // How many frames of the window needed each whole number of milliseconds.
  std::array<int, kLatestMs + 1> frames_{static_cast<int>(kFrames)};
};
