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

double CApprication::MsToDeadline() {
  const double elapsed = static_cast<double>(static_cast<uint32_t>(timing.NowMs() - clockBase));
  return nextDeadline - elapsed;
}

// The wait, truncated toward zero, must lie in 0..1000 ms: a late frame does
// not wait, and neither does one whose deadline is more than a second ahead.
constexpr double kLongestWaitMs = 1001.0;

void CApprication::WaitNextFrame(int fps) {
  const double remaining = MsToDeadline();
  if (remaining > -1.0 && remaining < kLongestWaitMs) {
    const auto ms = static_cast<uint32_t>(static_cast<int32_t>(remaining));
    ResetFrameEvent();
    if (ms > 0) timing.WaitEvent(ms);
    SignalFrameEvent();
  }
  nextDeadline += 1000.0 / fps;
  wokeUs_ = timing.NowUs();
}

void CApprication::WaitPresentPoint() {
  if (!presentWait) return;
  const uint32_t work = timing.NowUs() - wokeUs_;
  const uint32_t point = presentPoint_.Next(work);
  if (work >= point) return;
  ResetFrameEvent();
  timing.WaitEventUs(point - work);
  SignalFrameEvent();
}

bool CApprication::FrameDue(double frameIntervalMs) {
  const double remaining = MsToDeadline();
  return remaining < frameIntervalMs / 2 || remaining >= kLongestWaitMs;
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
