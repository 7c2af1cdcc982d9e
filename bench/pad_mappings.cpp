// Reading pad mapping files: the game's own reader against a plain read of
// the same file (the anchor), and against SDL's reader, which the game used
// before, on files of valid Linux mappings for distinct pads, as the SDL
// community's file is made. Each figure is min / median / max over the runs.
//
//   build/bench/bench_pad_mappings [runs]
//
// SDL's reader takes time that grows with the square of the file, so it is
// measured on the small files only. Memory: what the process's resident size
// rose by while the game's reader ran (its peak) and what stayed when it was
// done (what the game holds while it runs), against the file's size (the
// anchor: a plain read holds the file once). The heap gives freed memory back
// as in the game, so each run starts from the same resident size.
#include "input/platform/pad_mappings.h"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/files.h"
#include "base/platform/heap.h"
#include "bench/figures.h"
#include "input/platform/joystick.h"
#include "tests/support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  double kib = 0;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':')
      kib = std::atof(line + length + 1);
  }
  std::fclose(status);
  return kib * 1024;
}

// The peak resident size starts again from the resident size now.
void ResetPeak() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Lines of about the community file's length, each for a pad of its own.
std::string MappingFile(size_t bytes) {
  std::string text;
  for (unsigned pad = 0; text.size() < bytes; ++pad) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "03000000%04x0000%04x000011010000,Bench pad %u,a:b0,b:b1,back:b6,guide:b8,"
                  "leftshoulder:b4,leftx:a0,lefty:a1,rightshoulder:b5,start:b7,x:b2,y:b3,"
                  "platform:Linux,\n",
                  pad & 0xFFFF, (pad >> 16) & 0xFFFF, pad);
    text += line;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  platform::ReturnFreedMemory();
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "no game-controller subsystem: %s\n", SDL_GetError());
    return 1;
  }
  TempFolder folder;
  for (const size_t mib : {1u, 2u, 4u, 16u}) {
    // 16 MiB is the limit: one byte short of it, so that the whole file counts.
    const size_t size = mib == 16 ? platform::kPadMappingsLimit - 1 : mib << 20;
    std::string text = MappingFile(size);
    text.resize(text.rfind('\n', size - 1) + 1);
    const std::string path = folder.Write("gamecontrollerdb.txt", text);
    std::vector<double> read, own, ratio, sdl, peak, held;
    size_t lines = 0;
    for (int run = 0; run < runs; ++run) {
      Clock::time_point start = Clock::now();
      std::vector<uint8_t> bytes;
      platform::ReadFirstBytes(path.c_str(), platform::kPadMappingsLimit, bytes);
      read.push_back(MsSince(start));
      const auto fileBytes = static_cast<double>(bytes.size());
      bytes = {};
      malloc_trim(0);
      ResetPeak();
      const double resident = StatusBytes("VmRSS");
      start = Clock::now();
      platform::PadMappings mappings;
      lines = mappings.AddFile(path);
      own.push_back(MsSince(start));
      ratio.push_back(own.back() / read.back());
      peak.push_back((StatusBytes("VmHWM") - resident) / fileBytes);
      held.push_back((StatusBytes("VmRSS") - resident) / fileBytes);
      if (mib == 1) {
        platform::ReadFirstBytes(path.c_str(), platform::kPadMappingsLimit, bytes);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);  // SDL's own mappings only
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        start = Clock::now();
        SDL_GameControllerAddMappingsFromRW(
            SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        sdl.push_back(MsSince(start));
      }
    }
    std::printf("%zu MiB, %zu mapping lines\n", mib, lines);
    bench::PrintSpread("  plain read of the file (anchor)", read, "ms");
    bench::PrintSpread("  the game's reader", own, "ms");
    bench::PrintSpread("  the game's reader / plain read", ratio, "");
    bench::PrintSpread("  resident rise at the reader's peak / file", peak, "");
    bench::PrintSpread("  resident rise the mappings hold / file", held, "");
    if (!sdl.empty()) {
      std::vector<double> sdlRatio;
      for (size_t i = 0; i < sdl.size(); ++i) sdlRatio.push_back(sdl[i] / own[i]);
      bench::PrintSpread("  SDL's reader (before)", sdl, "ms");
      bench::PrintSpread("  SDL's reader / the game's reader", sdlRatio, "");
    }
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return 0;
}
