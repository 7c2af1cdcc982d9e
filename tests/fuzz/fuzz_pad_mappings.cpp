// Reading gamecontrollerdb.txt: any file gives SDL the mappings it takes and
// never more than one a line, never a crash.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "input/platform/joystick.h"
#include "tests/fuzz/scratch_file.h"

namespace {
// Mappings pile up while the subsystem runs; starting it afresh now and then
// keeps a long run's memory flat without paying for a start every input.
constexpr int kInputsPerStart = 2000;
int inputs = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (inputs++ % kInputsPerStart == 0) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) std::abort();
  }
  const std::string path = WriteScratchFile(platform::kPadMappingsName, data, size);
  const int added = platform::AddPadMappings(path);
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  if (added < 0 || static_cast<size_t>(added) > lines) std::abort();
  return 0;
}
