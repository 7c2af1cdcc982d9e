// Reading a replay file: any file is a replay or a clear error, and a file
// that reads is the one spelling of its contents: written again, it gives
// back the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/record_replay.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile(replay::kReplayFileName, data, size);
  std::string error;
  const auto recording = replay::ReadReplayFile(replay::kReplayFileName, error);
  if (!recording) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> again = replay::EncodeReplay(*recording);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
