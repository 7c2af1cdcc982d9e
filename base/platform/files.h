#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The game's own files: reading the start of a file, and replacing a file so
// that it holds either its old or its new bytes, whatever happens meanwhile.
// Plain POSIX; used by the record and any later file the game saves.
namespace platform {

enum class ReadResult {
  Read,
  Missing,
  NotARegularFile,  // a folder, a FIFO, a device: never opened, so nothing blocks
  Failed,
};

// Reads at most `limit` bytes from the start of the file at `path` (links are
// followed) into `bytes`, which then holds what the file had.
ReadResult ReadFirstBytes(const char* path, size_t limit, std::vector<uint8_t>& bytes);

// The regular file at `path` (links are followed) open for reading, for a
// reader that seeks; nullptr for anything else, which is never opened, or
// when it does not open. `why`, when given, says which (with errno set for
// Failed), for a reader that tells the player.
std::FILE* OpenRegularFile(const char* path, ReadResult* why = nullptr);

enum class ReplaceResult {
  Replaced,
  WrittenInPlace,  // the folder takes no new file, but the file itself was writable
  WriteProtected,  // the file is there and may not be written: it keeps its bytes
  NotARegularFile,
  TemporaryNameTaken,  // a folder holds the temporary file's name: it is not ours to remove
  Failed,
};

struct ReplaceOutcome {
  ReplaceResult result = ReplaceResult::Failed;
  int error = 0;  // errno of the step that failed, for Failed
};

// Writes `bytes` to a temporary file beside the file at `path` (beside the
// link's target when `path` is a link) and renames it over the file, so the
// file holds the old or the new bytes whatever fails. The temporary file's
// name is the file's name with ".tmp" added; one left behind by an earlier
// save that was killed is removed. A replaced file keeps its permissions.
ReplaceOutcome ReplaceFile(const char* path, const uint8_t* bytes, size_t size);
// The temporary file's path that ReplaceFile writes for `path`, for a message.
std::string TemporaryPath(const char* path);

}  // namespace platform
