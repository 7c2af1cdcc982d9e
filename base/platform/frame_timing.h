#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// The millisecond clock and the auto-reset event that the frame wait sleeps on.
class FrameTiming {
 public:
  virtual ~FrameTiming() = default;
  // Free-running milliseconds; wraps after 2^32.
  virtual uint32_t NowMs() = 0;
  virtual void SignalEvent() = 0;
  virtual void ResetEvent() = 0;
  // Returns when the event is signalled or after `ms` milliseconds.
  virtual void WaitEvent(uint32_t ms) = 0;
};

std::unique_ptr<FrameTiming> CreateSystemFrameTiming();

}  // namespace platform
