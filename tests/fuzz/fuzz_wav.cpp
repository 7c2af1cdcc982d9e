// Loading a sound effect from any file: the WAV reading rule, then the
// conversion into a mixer buffer. The result is one of LoadWave's codes, never
// a crash, and a loaded slot holds no more sample bytes than the file did.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/file_name.h"
#include "sound/direct_sound.h"
#include "sound/wave_file.h"
#include "tests/fuzz/scratch_file.h"

namespace {
CDirectSound* sound = nullptr;
constexpr const char* kName = "data\\effect.wav";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDir();
  mkdir("data", 0700);
  // The mixer opens on SDL's dummy driver, as in the tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sound = new CDirectSound;
  if (sound->Initialize() != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile("data/effect.wav", data, size);
  WaveFormat format;
  std::vector<uint8_t> samples;
  const int read = ReadWaveFile(PathFromFileName(kName), format, samples);
  if (read < 0 || read > 6) std::abort();
  if (read == 0 && (format.formatTag != 1 || samples.size() > size)) std::abort();

  // The slot table is empty, so the load has a slot and fails only where the
  // reading failed or the mixer refused the samples.
  const int loaded = sound->LoadWave(kName);
  if (read != 0 ? loaded != read : loaded != 0 && loaded != 7) std::abort();
  if ((loaded == 0) != (sound->FindSlot(kName) == 0 && sound->slots[0].buffer != nullptr)) {
    std::abort();
  }
  sound->ReleaseAll();
  return 0;
}
