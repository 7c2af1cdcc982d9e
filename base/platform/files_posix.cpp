#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "base/platform/files.h"
#include "base/platform/storage.h"

namespace platform {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// The file a chain of links ends at; a dangling link gives the path it names,
// so a save creates the file there. A loop gives a link, which the save's
// O_NOFOLLOW then refuses.
std::string FollowLinks(std::string path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return path;
    std::string next(target, static_cast<size_t>(length));
    if (next.front() != '/') {
      const size_t slash = path.rfind('/');
      if (slash != std::string::npos) next.insert(0, path, 0, slash + 1);
    }
    path = std::move(next);
  }
  return path;
}

std::string TemporaryBeside(const std::string& target) { return target + ".tmp"; }

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  off_t offset = 0;
  while (size > 0) {
    const ssize_t written = pwrite(fd, bytes, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    offset += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

ReplaceOutcome Failure() { return {ReplaceResult::Failed, errno}; }

// The folder refuses a new file, the file itself takes writes: the only way to
// keep the new bytes is over the old ones. A write cut short here can damage
// the file, which is why this is the fall-back and not the rule.
ReplaceOutcome WriteInPlace(const std::string& path, const uint8_t* bytes, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure();
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return {ReplaceResult::NotARegularFile, 0};
  }
  const bool complete =
      WriteAll(fd, bytes, size) && ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
  const int error = errno;
  if (close(fd) != 0 || !complete) return {ReplaceResult::Failed, complete ? errno : error};
  return {ReplaceResult::WrittenInPlace, 0};
}

// A file descriptor for reading the regular file at `path`, or -1 and why not.
int OpenRegular(const char* path, ReadResult& result) {
  // Looked at before it is opened: opening a FIFO waits for a writer, and
  // opening a device may do more than read.
  struct stat info;
  if (stat(path, &info) != 0) {
    result = errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    return -1;
  }
  result = ReadResult::NotARegularFile;
  if (!S_ISREG(info.st_mode)) return -1;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result = errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    return -1;
  }
  // It may have been swapped for something else between the two looks.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  result = ReadResult::Read;
  return fd;
}

}  // namespace

std::FILE* OpenRegularFile(const char* path, ReadResult* why) {
  ReadResult result;
  const int fd = OpenRegular(path, result);
  std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "rb");
  if (fd >= 0 && !file) {
    const int error = errno;
    close(fd);
    errno = error;
    result = ReadResult::Failed;
  }
  if (why) *why = result;
  return file;
}

ReadResult ReadFirstBytes(const char* path, size_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  ReadResult result;
  const int fd = OpenRegular(path, result);
  if (fd < 0) return result;
  struct stat info;
  if (fstat(fd, &info) != 0) info.st_size = 0;
  // Sized by the file, so a generous limit costs nothing for a small file; a
  // file that grows meanwhile is read on, up to the limit.
  bytes.resize(std::min(limit, static_cast<size_t>(info.st_size) + 1));
  size_t got = 0;
  bool failed = false;
  while (got < limit) {
    if (got == bytes.size()) bytes.resize(std::min(limit, 2 * bytes.size()));
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return failed ? ReadResult::Failed : ReadResult::Read;
}

std::string TemporaryPath(const char* path) { return TemporaryBeside(FollowLinks(path)); }

ReplaceOutcome StageFile(const char* path, const uint8_t* bytes, size_t size, StagedFile& staged) {
  const std::string target = FollowLinks(path);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failure();
  if (exists && !S_ISREG(old.st_mode)) return {ReplaceResult::NotARegularFile, 0};
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EPERM) return {ReplaceResult::WriteProtected, 0};
    return Failure();
  }

  const std::string temp = TemporaryBeside(target);
  // Left by a save that was killed; a folder of that name is not ours to remove.
  struct stat stale;
  if (lstat(temp.c_str(), &stale) == 0) {
    if (S_ISDIR(stale.st_mode)) return {ReplaceResult::TemporaryNameTaken, 0};
    unlink(temp.c_str());
  }
  // O_EXCL and O_NOFOLLOW: whatever appears under the name now is not written through.
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (!exists || (errno != EACCES && errno != EPERM)) return Failure();
    staged.target_ = target;
    staged.inPlaceBytes_.assign(bytes, bytes + size);
    staged.inPlace_ = true;
    return {ReplaceResult::WrittenInPlace, 0};
  }
  bool complete = (!exists || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes, size) &&
                  fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && complete) {
    complete = false;
    error = errno;
  }
  if (!complete) {
    unlink(temp.c_str());
    return {ReplaceResult::Failed, error};
  }
  staged.target_ = target;
  staged.temp_ = temp;
  return {ReplaceResult::Replaced, 0};
}

ReplaceOutcome PutInPlace(StagedFile& staged) {
  if (staged.inPlace_) {
    staged.inPlace_ = false;
    return WriteInPlace(staged.target_, staged.inPlaceBytes_.data(), staged.inPlaceBytes_.size());
  }
  if (staged.temp_.empty()) return {ReplaceResult::Failed, EINVAL};
  const std::string temp = std::move(staged.temp_);
  staged.temp_.clear();
  if (std::rename(temp.c_str(), staged.target_.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    return {ReplaceResult::Failed, error};
  }
  return {ReplaceResult::Replaced, 0};
}

StagedFile::~StagedFile() {
  if (!temp_.empty()) unlink(temp_.c_str());
}

ReplaceOutcome ReplaceFile(const char* path, const uint8_t* bytes, size_t size) {
  StagedFile staged;
  ReplaceOutcome outcome = StageFile(path, bytes, size, staged);
  if (outcome.Done()) outcome = PutInPlace(staged);
  if (outcome.Done()) KeepSavedFiles();
  return outcome;
}

bool IsLink(const char* path) {
  struct stat info {};
  return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

bool MarkedReadOnly(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace platform
