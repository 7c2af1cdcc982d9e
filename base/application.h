#pragma once
#include <cstdint>
#include <memory>

#include "base/platform/frame_timing.h"
#include "base/platform/instance_lock.h"
#include "base/present_point.h"

// The application object: frame clock and wait, the frame event, and the
// game's own random generator. Exactly one exists while the program runs.
class CApprication {
 public:
  explicit CApprication(platform::FrameTiming& timing);
  virtual void SignalFrameEvent();
  virtual void ResetFrameEvent();
  virtual ~CApprication();

  CApprication(const CApprication&) = delete;
  CApprication& operator=(const CApprication&) = delete;

  // Sleeps out what is left of the current frame's slot, then moves the
  // deadline one period on.
  void WaitNextFrame(int fps);
  // Sleeps until the point after the last wake at which the finished frame
  // is presented (see PresentPoint); returns at once with presentWait off.
  void WaitPresentPoint();
  // For a loop that must not wait (a browser's animation frames): true when
  // the current frame's deadline is nearer than half an animation frame, so
  // the game frame goes to the animation frame closest to it.
  bool FrameDue(double frameIntervalMs);
  void RebaseClock(double periodMs);
  void SeedRandom(uint32_t seed);
  int AppRandom();

  platform::FrameTiming& timing;
  // Held for the object's life, so a new copy may start once it is gone.
  std::unique_ptr<platform::InstanceLock> instanceMutex;
  uint32_t clockBase = 0;
  double nextDeadline = 0.0;
  uint32_t randState = 0;
  // Off, every frame presents the moment it is drawn: the lag the present's
  // wait costs can be measured against it.
  bool presentWait = true;

 private:
  // Milliseconds from now to the current frame's deadline; below 0 when late.
  double MsToDeadline();

  uint32_t wokeUs_ = 0;  // when the last frame wait ended
  PresentPoint presentPoint_;
};
