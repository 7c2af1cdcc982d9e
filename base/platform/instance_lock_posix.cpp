#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/platform/instance_lock.h"

namespace platform {
namespace {

// Where the lock may live, in the order tried: the user's runtime folder,
// then the shared temporary folder, where the user id keeps users apart.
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

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, Result& result) {
  // A runtime folder that is set but cannot hold the lock would otherwise let
  // every copy run: the next folder serves instead.
  std::string reasons;
  for (const std::string& path : LockPaths(name)) {
    // O_NOFOLLOW: a link planted under our name in a shared folder is refused.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      result = Result::Acquired;
      return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
    }
    if (fd >= 0 && errno == EWOULDBLOCK) {
      close(fd);
      result = Result::HeldElsewhere;
      return nullptr;
    }
    reasons += (reasons.empty() ? "" : "; ") + path + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
  }
  std::fprintf(stderr,
               "vindrel: no single-instance lock could be made (%s); this copy runs without "
               "one, so a second copy would not be refused\n",
               reasons.c_str());
  result = Result::Failed;
  return nullptr;
}

InstanceLock::~InstanceLock() { close(fd_); }

}  // namespace platform
