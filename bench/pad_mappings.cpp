// Reading pad mapping files: the game's own reader against a plain read of
// the same file (the anchor), and against SDL's reader, which the game used
// before, on files of valid Linux mappings for distinct pads, as the SDL
// community's file is made. Each figure is min / median / max over the runs.
//
//   build/bench/bench_pad_mappings [runs]
//
// SDL's reader takes time that grows with the square of the file, so it is
// measured on the small files only.
#include "input/platform/pad_mappings.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/files.h"
#include "bench/figures.h"
#include "input/platform/joystick.h"
#include "tests/support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    std::vector<double> read, own, ratio, sdl;
    size_t lines = 0;
    for (int run = 0; run < runs; ++run) {
      Clock::time_point start = Clock::now();
      std::vector<uint8_t> bytes;
      platform::ReadFirstBytes(path.c_str(), platform::kPadMappingsLimit, bytes);
      read.push_back(MsSince(start));
      start = Clock::now();
      platform::PadMappings mappings;
      lines = mappings.AddFile(path);
      own.push_back(MsSince(start));
      ratio.push_back(own.back() / read.back());
      if (mib == 1) {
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
