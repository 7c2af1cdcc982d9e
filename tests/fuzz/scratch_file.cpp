#include "tests/fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::string MakeScratchDir() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "vindrel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("vindrel fuzz: no scratch folder");
    std::abort();
  }
  return pattern;
}

std::string scratchDir;

void RemoveScratchDir() {
  std::error_code error;
  std::filesystem::remove_all(scratchDir, error);
}

}  // namespace

const std::string& ScratchDir() {
  if (scratchDir.empty()) {
    scratchDir = MakeScratchDir();
    std::atexit(RemoveScratchDir);
  }
  return scratchDir;
}

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchDir() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

void EnterScratchDir() {
  if (chdir(ScratchDir().c_str()) != 0) {
    std::perror(ScratchDir().c_str());
    std::abort();
  }
}
