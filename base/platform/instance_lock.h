#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A per-user lock that only one running copy of the program can hold. The
// kernel drops it when the holder ends, however it ends.
class InstanceLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };
  // `name` is a fixed ASCII name. The lock is taken in the temporary folder,
  // under a name that carries the user id, and also in $XDG_RUNTIME_DIR when
  // that is set: a copy started with another environment still meets this one
  // in the temporary folder. Acquired when either place holds it; Failed (no
  // folder could hold it) says so on stderr.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name, Result& result);
  ~InstanceLock();

  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(std::vector<int> fds) : fds_(std::move(fds)) {}
  // A page takes no lock (instance_lock_web.cpp), so it never has one.
  std::vector<int> fds_;
};

}  // namespace platform
