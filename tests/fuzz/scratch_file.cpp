/*
 * Turns a fuzzer's bytes into a file in a folder private to the process, and can make that folder
 * the working directory. One function-local TempFolder lies behind every call, so it is made on
 * first use and all paths agree.
 */
#include "tests/fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace {

// In memory where the system has /dev/shm: a fuzzer writes its input there
// many thousand times a second.
std::filesystem::path ScratchBase() {
  // With an error code the query returns false instead of throwing when /dev/shm is missing.
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

const TempFolder& Scratch() {
  static const TempFolder folder(ScratchBase());
  return folder;
}

}  // namespace

const std::string& ScratchDir() {
  static const std::string dir = Scratch().Path().string();
  return dir;
}

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  return Scratch().Write(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

void EnterScratchDir() {
  if (chdir(ScratchDir().c_str()) != 0) {
    std::perror(ScratchDir().c_str());
    std::abort();
  }
}
