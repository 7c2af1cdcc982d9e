#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/platform/frame_timing.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The millisecond clock counts whole milliseconds of a steady clock, and a
// wait of n milliseconds lasts until that count has moved on by n: it ends on
// a millisecond boundary rather than n milliseconds after some point inside
// one, which would add up to a millisecond of jitter to every frame.
class SystemFrameTiming final : public FrameTiming {
 public:
  uint32_t NowMs() override {
    const auto now = Clock::now();
    lastReading_ = std::chrono::floor<std::chrono::milliseconds>(now);
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - epoch_).count());
  }

  uint32_t NowUs() override {
    lastFineReading_ = Clock::now();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(lastFineReading_ - epoch_).count());
  }

  void SignalEvent() override {
    {
      std::lock_guard lock(mutex_);
      signalled_ = true;
    }
    wake_.notify_one();
  }

  void ResetEvent() override {
    std::lock_guard lock(mutex_);
    signalled_ = false;
  }

  // Auto-reset: a wait that sees the event signalled consumes it.
  void WaitEvent(uint32_t ms) override {
    const auto until = lastReading_ + std::chrono::milliseconds(ms);
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, until, [this] { return signalled_; });
    signalled_ = false;
  }

  void WaitEventUs(uint32_t us) override {
    const auto until = lastFineReading_ + std::chrono::microseconds(us);
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, until, [this] { return signalled_; });
    signalled_ = false;
  }

 private:
  const Clock::time_point epoch_ = std::chrono::floor<std::chrono::milliseconds>(Clock::now());
  // The millisecond the clock was last read in; waits are counted from it.
  Clock::time_point lastReading_ = epoch_;
  // The moment the microsecond clock was last read; fine waits start there.
  Clock::time_point lastFineReading_ = epoch_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool signalled_ = false;
};

}  // namespace

std::unique_ptr<FrameTiming> CreateSystemFrameTiming() {
  return std::make_unique<SystemFrameTiming>();
}

}  // namespace platform
