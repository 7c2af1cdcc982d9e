#include "base/application.h"

#include <cstdlib>
#include <ctime>

CApprication::CApprication(platform::FrameTiming& frameTiming) : timing(frameTiming) {
  // The stars and the generator's seed at set-up come from the standard
  // generator, so they differ from one start of the program to the next.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  randState = 0;
}

CApprication::~CApprication() = default;

void CApprication::SignalFrameEvent() { timing.SignalEvent(); }

void CApprication::ResetFrameEvent() { timing.ResetEvent(); }

void CApprication::WaitNextFrame(int fps) {
  const double elapsed = static_cast<double>(static_cast<uint32_t>(timing.NowMs() - clockBase));
  const double remaining = nextDeadline - elapsed;
  // The wait, truncated toward zero, must lie in 0..1000 ms: a late frame does
  // not wait, and neither does one whose deadline is more than a second ahead.
  if (remaining > -1.0 && remaining < 1001.0) {
    const auto ms = static_cast<uint32_t>(static_cast<int32_t>(remaining));
    ResetFrameEvent();
    if (ms > 0) timing.WaitEvent(ms);
    SignalFrameEvent();
  }
  nextDeadline += 1000.0 / fps;
}

void CApprication::RebaseClock(double periodMs) {
  clockBase = timing.NowMs();
  nextDeadline = periodMs;
}

void CApprication::SeedRandom(uint32_t seed) { randState = seed; }

int CApprication::AppRandom() {
  randState = randState * 2100005341u + 1u;
  return static_cast<int>((randState >> 16) & 0x7FFF);
}
