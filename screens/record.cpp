#include "screens/record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

uint32_t record = DefaultRecord;

namespace {

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

void LoadRecord() {
  int fd = open(RecordFileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    record = DefaultRecord;
    return;
  }
  // A short file keeps the bytes it lacks at 0; bytes after the fourth are
  // never read.
  unsigned char bytes[4] = {};
  size_t got = 0;
  bool failed = false;
  while (got < sizeof bytes) {
    ssize_t n = read(fd, bytes + got, sizeof bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  record = failed
               ? DefaultRecord
               : bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void SaveRecord() {
  // Writing score.dat in place would lose the old record when the write is cut
  // short, so the new one goes to a scratch file that replaces score.dat only
  // once it is complete on disk. Failures stay silent: the record still holds
  // in memory until the program ends.
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(record), static_cast<unsigned char>(record >> 8),
      static_cast<unsigned char>(record >> 16), static_cast<unsigned char>(record >> 24)};
  int fd = open(RecordTempFileName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  bool complete = WriteAll(fd, bytes, sizeof bytes) && fsync(fd) == 0;
  complete = close(fd) == 0 && complete;
  if (!complete || std::rename(RecordTempFileName, RecordFileName) != 0) {
    unlink(RecordTempFileName);
  }
}

std::string FormatTime(uint32_t frames) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d.%02d", static_cast<int>(frames / 3600 % 60),
                static_cast<int>(frames / 60 % 60), static_cast<int>(frames % 60));
  return text;
}
