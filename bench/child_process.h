#pragma once
// This benchmark program started again as a child with other arguments, in a
// lock folder of its own (the game refuses to run twice per folder) and with
// a pipe on which the child tells the parent how far it has come.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace bench {

// The parent names the descriptor of the report pipe in this variable. A
// child started by hand has none and reports nothing: whatever its own
// descriptors are (its X connection, say), they must not get the reports.
constexpr const char* kReportFdVariable = "VINDREL_BENCH_REPORT_FD";

inline void Report(char what) {
  const char* named = std::getenv(kReportFdVariable);
  char* end = nullptr;
  const long fd = named ? std::strtol(named, &end, 10) : -1;
  if (!named || *end != '\0' || fd <= STDERR_FILENO) return;
  [[maybe_unused]] const ssize_t written = write(static_cast<int>(fd), &what, 1);
}

class Child {
 public:
  // Starts /proc/self/exe with `args`; SDL_AUDIODRIVER is dummy unless set.
  explicit Child(const std::vector<std::string>& args) {
    const std::string runtime = runtime_.Path().string();
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      setenv(kReportFdVariable, std::to_string(fds[1]).c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      setenv("TMPDIR", runtime.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv("/proc/self/exe", argv.data());
      _exit(127);
    }
    close(fds[1]);
    reports_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (reports_ >= 0) close(reports_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // The child's next report; 0 when it ended without one.
  char NextReport() {
    char what = 0;
    if (reports_ < 0 || read(reports_, &what, 1) != 1) return 0;
    return what;
  }
  // Asks the child to end as a closed window does, and waits for it.
  int Stop() {
    if (pid_ > 0 && !reaped_) kill(pid_, SIGTERM);
    return Wait();
  }
  // The exit status, or -1; `usage` of the whole child, all threads.
  int Wait() {
    if (pid_ <= 0) return -1;
    if (!reaped_) {
      int status = 0;
      wait4(pid_, &status, 0, &usage_);
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      reaped_ = true;
    }
    return status_;
  }
  const rusage& usage() const { return usage_; }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  rusage usage_{};
  TempFolder runtime_;  // its XDG_RUNTIME_DIR and TMPDIR, where the lock lives
};

}  // namespace bench
