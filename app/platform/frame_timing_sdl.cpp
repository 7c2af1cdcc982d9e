/*
 * Implements the frame clock and wait on SDL's tick counter and a semaphore, with a plain delay in
 * place of the wait when no semaphore could be created.
 */
#include <SDL.h>

#include "app/platform/frame_timing.h"

namespace platform {
namespace {

// An auto-reset event made of a semaphore that never counts above one.
class SdlFrameTiming final : public FrameTiming {
 public:
  SdlFrameTiming() : event_(SDL_CreateSemaphore(0)) {}
  ~SdlFrameTiming() override {
    if (event_) SDL_DestroySemaphore(event_);
  }
  SdlFrameTiming(const SdlFrameTiming&) = delete;
  SdlFrameTiming& operator=(const SdlFrameTiming&) = delete;

  uint32_t NowMs() override { return SDL_GetTicks(); }
  void SignalEvent() override {
    // Two signals in a row post once: the second finds the count at 1, so one later wait returns
    // early, not two.
    if (event_ && SDL_SemValue(event_) == 0) SDL_SemPost(event_);
  }
  void ResetEvent() override {
    while (event_ && SDL_SemTryWait(event_) == 0) {
    }
  }
  void WaitEvent(uint32_t ms) override {
    if (event_) {
      // A wait that succeeds takes the count back to 0, which is the auto-reset.
      SDL_SemWaitTimeout(event_, ms);
    } else {
      SDL_Delay(ms);
    }
  }

 private:
  SDL_sem* event_;
};

}  // namespace

std::unique_ptr<FrameTiming> CreateSystemFrameTiming() { return std::make_unique<SdlFrameTiming>(); }

}  // namespace platform
