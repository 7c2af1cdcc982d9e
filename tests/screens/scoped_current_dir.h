#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Runs a test inside a fresh empty folder as the current directory, where
// score.dat is looked for, and removes the folder afterwards.
class ScopedCurrentDir {
 public:
  ScopedCurrentDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vindrel-scr-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~ScopedCurrentDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(path_);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};
