// Reading score.dat: any file gives the record its first four bytes hold.
#include <cstdint>
#include <cstdlib>

#include "game/record.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile(kRecordFileName, data, size);
  record = 0xDEADBEEF;
  LoadRecord();

  uint32_t expected = 0;
  for (size_t i = 0; i < size && i < 4; ++i) expected |= uint32_t(data[i]) << (8 * i);
  if (record != expected) std::abort();
  return 0;
}
