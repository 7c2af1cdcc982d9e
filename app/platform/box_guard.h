#pragma once
#include <signal.h>

#include <atomic>
#include <memory>

namespace platform {

// SDL shows a box on X11 from a child process and waits for it. A termination
// request (SIGTERM, SIGINT) meanwhile would be swallowed by SDL's own handler,
// leaving the box up, or would end the game and leave the box's process on
// screen. While a BoxGuard lives, such a request ends the box's process
// instead, so the box returns as after OK and the caller goes on as it would.
// A game ended any other way (SIGKILL, SIGHUP, SIGQUIT) takes the box's
// process with it, and the box never holds the single-instance lock.
class BoxGuard {
 public:
  BoxGuard();
  ~BoxGuard();
  BoxGuard(const BoxGuard&) = delete;
  BoxGuard& operator=(const BoxGuard&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
  std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform
