#include "replay/record_replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "screens/record.h"

namespace replay {

std::optional<Recording> recordReplay;

namespace {

// One byte past the largest replay, so that a longer file shows as too large.
bool ReadAtMost(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes,
                std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bytes.clear();
  uint8_t chunk[65536];
  bool failed = false;
  while (bytes.size() < limit) {
    const ssize_t n = read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      failed = true;
    }
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  return !failed;
}

bool WriteAll(int fd, const uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void ReplaceFile(const char* name, const char* temp, const std::vector<uint8_t>& bytes) {
  const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  bool complete = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  complete = close(fd) == 0 && complete;
  if (!complete || std::rename(temp, name) != 0) unlink(temp);
}

}  // namespace

std::optional<Recording> ReadReplayFile(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadAtMost(path, kMaxFileBytes + 1, bytes, error)) return std::nullopt;
  Decoded decoded = DecodeReplay(bytes.data(), bytes.size());
  if (!decoded.ok) {
    error = decoded.error;
    return std::nullopt;
  }
  return std::move(decoded.recording);
}

void LoadRecordReplay() {
  std::string ignored;
  recordReplay = ReadReplayFile(ReplayFileName, ignored);
  if (recordReplay && recordReplay->finalPlayFrames != record) recordReplay.reset();
}

void SaveRecordReplay(const Recording* run) {
  if (!run) {
    recordReplay.reset();
    return;
  }
  recordReplay = *run;
  ReplaceFile(ReplayFileName, ReplayTempFileName, EncodeReplay(*run));
}

}  // namespace replay
