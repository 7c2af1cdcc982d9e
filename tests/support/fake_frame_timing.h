#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "base/platform/frame_timing.h"

// A clock that moves only when told to, or when the frame wait sleeps on it:
// every wait runs to its timeout at once, so a run takes no real time and its
// timing is exact. Records every wait so tests can check the schedule.
class FakeFrameTiming : public platform::FrameTiming {
 public:
  uint32_t NowMs() override { return now; }
  uint32_t NowUs() override { return now * 1000 + nowUs; }
  void SignalEvent() override {
    signalled = true;
    ++signals;
  }
  void ResetEvent() override {
    signalled = false;
    ++resets;
  }
  void WaitEvent(uint32_t ms) override {
    waits.push_back(ms);
    now += ms;  // nothing ever signals the event, so every wait runs out
    if (duringWait) duringWait();
  }
  void WaitEventUs(uint32_t us) override {
    waitsUs.push_back(us);
    Advance(us);
    if (duringWait) duringWait();
  }
  // Moves the clock on by a time that need not be whole milliseconds.
  void Advance(uint32_t us) {
    const uint32_t total = nowUs + us;
    now += total / 1000;
    nowUs = total % 1000;
  }

  uint32_t now = 0;
  uint32_t nowUs = 0;  // microseconds past `now`, below 1000
  bool signalled = false;
  int signals = 0;
  int resets = 0;
  std::vector<uint32_t> waits;
  std::vector<uint32_t> waitsUs;
  // Runs in every wait: what a player does while the frame sleeps.
  std::function<void()> duringWait;
};
