#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// The frame clock and the auto-reset event that the frame wait sleeps on.
class FrameTiming {
 public:
  virtual ~FrameTiming() = default;
  // Free-running milliseconds; wraps after 2^32.
  virtual uint32_t NowMs() = 0;
  // The same clock in microseconds, to time work that takes less than a
  // millisecond; wraps after 2^32 (71 minutes), so only differences count.
  virtual uint32_t NowUs() = 0;
  virtual void SignalEvent() = 0;
  virtual void ResetEvent() = 0;
  // Returns when the event is signalled or after `ms` milliseconds.
  virtual void WaitEvent(uint32_t ms) = 0;
  // Returns when the event is signalled or `us` microseconds after the last
  // reading of NowUs.
  virtual void WaitEventUs(uint32_t us) = 0;
};

std::unique_ptr<FrameTiming> CreateSystemFrameTiming();

}  // namespace platform
