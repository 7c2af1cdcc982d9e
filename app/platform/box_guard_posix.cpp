#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/platform/box_guard.h"

namespace platform {
namespace {

// Where the signal handler tells the watcher; a handler may only write.
std::atomic<int> requestPipe{-1};

void OnTerminationRequest(int) {
  const int saved = errno;
  const char byte = 1;
  (void)!write(requestPipe.load(), &byte, 1);
  errno = saved;
}

// Ends every child process of ours: the one a box lives in is among them.
void EndChildren() {
  DIR* processes = opendir("/proc");
  if (!processes) return;
  while (const dirent* entry = readdir(processes)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* stat = std::fopen(path, "r");
    if (!stat) continue;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    char line[512] = {};
    const size_t got = std::fread(line, 1, sizeof line - 1, stat);
    std::fclose(stat);
    line[got] = '\0';
    long parent = 0;
    if (const char* close = std::strrchr(line, ')');
        close && std::sscanf(close + 1, " %*c %ld", &parent) == 1 && parent == getpid()) {
      // SIGKILL: the box's process carries our own handlers.
      kill(static_cast<pid_t>(pid), SIGKILL);
    }
  }
  closedir(processes);
}

// The game while a guard lives, 0 otherwise: a process forked then is the box's.
std::atomic<pid_t> guardedGame{0};

// The box's process must not outlive the game however it ends (SIGKILL,
// SIGHUP, SIGQUIT): it dies with it, and ends at once if the game is already
// gone by the time it runs.
void DieWithTheGame() {
  const pid_t game = guardedGame.load();
  if (game == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(0);
}

}  // namespace

BoxGuard::BoxGuard() {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, DieWithTheGame); });
  guardedGame = getpid();
  if (pipe2(pipe_, O_CLOEXEC) != 0) return;
  requestPipe = pipe_[1];
  struct sigaction action {};
  action.sa_handler = OnTerminationRequest;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &oldTerm_);
  sigaction(SIGINT, &action, &oldInt_);
  // The main thread waits inside SDL for the box; ending it is done here.
  std::thread([readEnd = pipe_[0], done = done_] {
    char byte = 0;
    ssize_t got;
    while ((got = read(readEnd, &byte, 1)) < 0 && errno == EINTR) {
    }
    // The request may come before the box's process exists: keep at it until
    // the box is gone.
    while (got == 1 && !done->load()) {
      EndChildren();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(readEnd);
  }).detach();
}

BoxGuard::~BoxGuard() {
  guardedGame = 0;
  if (pipe_[1] < 0) return;
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
  done_->store(true);
  requestPipe = -1;
  close(pipe_[1]);  // a watcher still waiting for a request ends
}

}  // namespace platform
