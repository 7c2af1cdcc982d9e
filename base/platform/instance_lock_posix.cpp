#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "base/platform/instance_lock.h"

namespace platform {
namespace {

// Where the lock lives: the user's runtime folder, when one is set, and the
// shared temporary folder, where the user id keeps users apart.
std::vector<std::string> LockPaths(const std::string& name) {
  std::vector<std::string> paths;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    paths.push_back(std::string(runtime) + "/" + name + ".lock");
  }
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  paths.push_back((temp / (name + "-" + std::to_string(getuid()) + ".lock")).string());
  return paths;
}

// The descriptors of the lock held, one for each place. A process forked
// without exec (SDL shows its X11 box from one) shares them, and a flock
// lasts while any descriptor of it is open: a box left behind by a killed
// game would hold the lock. Every such child closes its copies, which leaves
// the game's own lock as it is.
std::array<std::atomic<int>, 2> heldFds{-1, -1};

void CloseLockInChild() {
  for (std::atomic<int>& fd : heldFds) {
    const int held = fd.exchange(-1);
    if (held >= 0) close(held);
  }
}

void Remember(const std::vector<int>& fds) {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, CloseLockInChild); });
  for (size_t i = 0; i < heldFds.size(); ++i) heldFds[i] = i < fds.size() ? fds[i] : -1;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, Result& result) {
  // Every place takes it: two copies whose XDG_RUNTIME_DIR differs (or is
  // unset in one) would each find their own runtime folder free, so they meet
  // in the temporary folder; and a runtime folder that cannot hold the lock
  // leaves the temporary one to serve.
  std::vector<int> held;
  std::string reasons;
  for (const std::string& path : LockPaths(name)) {
    // O_NOFOLLOW: a link planted under our name in a shared folder is refused.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      held.push_back(fd);
      continue;
    }
    if (fd >= 0 && errno == EWOULDBLOCK) {
      close(fd);
      for (const int other : held) close(other);
      result = Result::HeldElsewhere;
      return nullptr;
    }
    reasons += (reasons.empty() ? "" : "; ") + path + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
  }
  if (!held.empty()) {
    Remember(held);
    result = Result::Acquired;
    return std::unique_ptr<InstanceLock>(new InstanceLock(std::move(held)));
  }
  std::fprintf(stderr,
               "vindrel: no single-instance lock could be made (%s); this copy runs without "
               "one, so a second copy would not be refused\n",
               reasons.c_str());
  result = Result::Failed;
  return nullptr;
}

InstanceLock::~InstanceLock() {
  Remember({});
  for (const int fd : fds_) close(fd);
}

}  // namespace platform
