/*
 * Clears the path, then puts a symbolic link to an endless device, or a FIFO, in its place.
 */
#include "tests/support/hostile_files.h"

#include <sys/stat.h>

#include <system_error>

bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Linking and mkfifo both fail on a name that exists; a link is removed itself, not its target.
  std::filesystem::remove(path, error);
  switch (kind) {
    case SpecialFile::ZeroDevice:
      std::filesystem::create_symlink("/dev/zero", path, error);
      return !error;
    case SpecialFile::RandomDevice:
      std::filesystem::create_symlink("/dev/urandom", path, error);
      return !error;
    case SpecialFile::Fifo:
      return mkfifo(path.c_str(), 0644) == 0;
  }
  return false;
}
