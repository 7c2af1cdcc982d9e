#pragma once
// Folders for the tests and benchmarks: a fresh one per test, removed with it,
// and one that is the current directory (where the game opens config.ini,
// score.dat, its sounds and its music) for as long as it lives.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class TempFolder {
 public:
  // Made under base (the system's temp folder by default).
  explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / "vindrel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a folder in " + base.string());
    path_ = pattern;
  }
  ~TempFolder() {
    // A test may have made the folder read-only; it is removed all the same.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the graphics object's image folder wants it: ending in '/'.
  std::string Slashed() const { return path_.string() + "/"; }

  // Writes a file below the folder, making its folders, and returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path path = path_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    return path.string();
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

// A fresh folder that is the current directory until the object goes.
class ScopedCurrentDir {
 public:
  ScopedCurrentDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.Path());
  }
  ~ScopedCurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }
  const TempFolder& Folder() const { return folder_; }

 private:
  std::filesystem::path previous_;
  TempFolder folder_;
};
