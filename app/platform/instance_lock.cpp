#include "app/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

std::string LockPath(const std::string& name) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    return std::string(runtime) + "/" + name + ".lock";
  }
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  // The shared temporary folder: the user id keeps users apart.
  return (temp / (name + "-" + std::to_string(getuid()) + ".lock")).string();
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, Result& result) {
  // O_NOFOLLOW: a link planted under our name in a shared folder is refused.
  const int fd = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    result = Result::Failed;
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    result = errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    close(fd);
    return nullptr;
  }
  result = Result::Acquired;
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { close(fd_); }

}  // namespace platform
