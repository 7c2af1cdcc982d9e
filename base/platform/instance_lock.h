#pragma once
#include <memory>
#include <string>

namespace platform {

// A per-user lock that only one running copy of the program can hold. The
// kernel drops it when the holder ends, however it ends.
class InstanceLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };
  // `name` is a fixed ASCII name; the lock file lives in $XDG_RUNTIME_DIR, or,
  // when that is unset or cannot hold it, in the temporary folder under a name
  // that carries the user id. Failed (no folder could hold it) says so on stderr.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name, Result& result);
  ~InstanceLock();

  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  // A page takes no lock (instance_lock_web.cpp), so it never reads one.
  [[maybe_unused]] int fd_;
};

}  // namespace platform
