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

  // The file holds (or, staged, is ready to hold) the new bytes.
  bool Done() const {
    return result == ReplaceResult::Replaced || result == ReplaceResult::WrittenInPlace;
  }
};

// Writes `bytes` to a temporary file beside the file at `path` (beside the
// link's target when `path` is a link) and renames it over the file, so the
// file holds the old or the new bytes whatever fails. The temporary file's
// name is the file's name with ".tmp" added; one left behind by an earlier
// save that was killed is removed. A replaced file keeps its permissions.
// Then the saved files are kept (storage.h).
ReplaceOutcome ReplaceFile(const char* path, const uint8_t* bytes, size_t size);

// A file's new bytes, written and flushed under the temporary name beside it
// but not yet in its place. Files that belong together are staged first and
// put in place back to back, so that a save killed on its way leaves the
// window between them as small as two renames. One never put in place is
// removed with this object.
class StagedFile {
 public:
  StagedFile() = default;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

 private:
  friend ReplaceOutcome StageFile(const char*, const uint8_t*, size_t, StagedFile&);
  friend ReplaceOutcome PutInPlace(StagedFile&);

  std::string target_;
  std::string temp_;  // empty: nothing staged under the temporary name
  // Where the folder takes no new file: the bytes, to be written over the file.
  std::vector<uint8_t> inPlaceBytes_;
  bool inPlace_ = false;
};

// The first half of ReplaceFile: Replaced (or WrittenInPlace) says the file
// is ready to be put in place so; any other result, that ReplaceFile would
// have ended with it, and the file is untouched. `staged` is a new object.
ReplaceOutcome StageFile(const char* path, const uint8_t* bytes, size_t size, StagedFile& staged);
// The second half: the staged file takes the file's place. The caller keeps
// the saved files (storage.h) once all that belong together are in place.
ReplaceOutcome PutInPlace(StagedFile& staged);
// True when `path` is a symbolic link (to anything, or to nothing).
bool IsLink(const char* path);
// True for a file (links followed) whose permissions let nobody write it: its
// owner's word that it stays as it is, which a superuser could overrule.
bool MarkedReadOnly(const char* path);
// The temporary file's path that ReplaceFile writes for `path`, for a message.
std::string TemporaryPath(const char* path);

}  // namespace platform
