#include <emscripten.h>

#include <cmath>

#include "base/platform/frame_timing.h"

namespace platform {
namespace {

// The page's own clock (performance.now). The loop never waits in a browser:
// it runs a frame only when the frame clock says one is due, so what is left
// of a wait is at most half an animation frame, and the next animation frame
// comes at the display's time anyway. A wait here would stall the page.
class PageFrameTiming final : public FrameTiming {
 public:
  uint32_t NowMs() override {
    return static_cast<uint32_t>(static_cast<uint64_t>(std::floor(emscripten_get_now() - epoch_)));
  }
  uint32_t NowUs() override {
    return static_cast<uint32_t>(
        static_cast<uint64_t>(std::floor((emscripten_get_now() - epoch_) * 1000.0)));
  }
  void SignalEvent() override {}
  void ResetEvent() override {}
  void WaitEvent(uint32_t) override {}
  void WaitEventUs(uint32_t) override {}

 private:
  const double epoch_ = emscripten_get_now();
};

}  // namespace

std::unique_ptr<FrameTiming> CreateSystemFrameTiming() {
  return std::make_unique<PageFrameTiming>();
}

}  // namespace platform
