// How much of a core the game uses: the process's CPU time, all threads
// together (as /proc/<pid>/stat counts it), over a stretch of the title and
// one of early play, beside the minimal SDL loop (bench/anchor_loop.h) over
// as long, which plays the game's music through SDL_mixer as the game does
// (so the ratio is the game's cost, not the music's). The default renderer
// (HARD_TL 0), the software one (2) and accelerated first (1), which on a
// machine without a GPU is OpenGL on a CPU rasteriser, in a window of the
// picture's size; and the default renderer in a window of twice the size
// (WindowScale=2), beside the loop showing its picture scaled as large; and
// the default renderer full screen on the desktop's mode (FullScreen=1),
// beside the loop full screen with its picture placed as the game's is. The
// X screen should be 1920 x 1080 for the full-screen figure to be the one of
// a common display, with a window manager (SDL's desktop full screen goes
// through it).
//
//   Xvfb :93 -screen 0 1920x1080x24 -nolisten tcp -noreset & DISPLAY=:93 openbox &
//   DISPLAY=:93 build/bench/bench_cpu_use [rounds] [seconds per scene] [game folder]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/message_pump.h"
#include "base/app_context.h"
#include "bench/anchor_loop.h"
#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/game_session.h"
#include "game/record.h"
#include "screens/run_start.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// CPU seconds the process has used so far, user and system, all threads.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game with a player who skips the logo, stays `seconds` on the title
// (reporting 'T' as it begins), starts a game (reporting 'P' once it plays)
// and plays `seconds` with a figure that runs a square, then reports 'E'.
// The countdown is kept full, so that play lasts as long as the title did.
// A scale of 0 is full screen.
int RunGame(const fs::path& gameFolder, int hardTl, double seconds, int scale) {
  bench::GameSession session(
      gameFolder, hardTl,
      scale == 0 ? std::string("FullScreen=1\n") : "WindowScale=" + std::to_string(scale) + "\n");
  if (!session.started()) return 2;
  record = 1000;  // past the guide: every play frame at 60 fps
  CGame& game = appContext.game;
  Clock::time_point sceneStart{};
  int lastTurn = 0;
  char reported = 0;
  const auto report = [&](char what) {
    reported = what;
    sceneStart = Clock::now();
    bench::Report(what);
  };
  const auto elapsed = [&] {
    return std::chrono::duration<double>(Clock::now() - sceneStart).count();
  };
  for (int frame = 0; !appContext.quitRequested; ++frame) {
    if (PumpMessage()) continue;
    appContext.input->SetWindowActive(true);
    if (game.scene == SceneLogo && frame == 75) bench::Tap(Key::Z);
    if (game.scene == SceneTitle && reported == 0) report('T');
    if (game.scene == SceneTitle && reported == 'T' && elapsed() > seconds) bench::Tap(Key::Z);
    if (game.scene == ScenePlay) {
      if (reported == 'T') report('P');
      bench::KeepRunGoing(currentRun);
      if (currentRun.playFrames % 75 == 0 && currentRun.playFrames != lastTurn) {
        lastTurn = currentRun.playFrames;
        bench::Tap(Key::Z);
      }
      if (reported == 'P' && elapsed() > seconds) report('E');
    }
    if (game.Frame() != 0) break;
  }
  return 0;
}

// Cores used from one report of the child to the next.
struct Stretch {
  double cpu;
  Clock::time_point at;
};
Stretch Mark(const bench::Child& child) { return {CpuSeconds(child.pid()), Clock::now()}; }
double Cores(const Stretch& from, const Stretch& to) {
  return (to.cpu - from.cpu) / std::chrono::duration<double>(to.at - from.at).count();
}

struct Case {
  int hardTl;
  int scale;  // 0: full screen
};

std::string ScaleName(int scale) {
  return scale == 0 ? "full screen" : std::to_string(scale) + "x";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "--game") == 0)
    return RunGame(fs::absolute(argv[2]), std::atoi(argv[3]), std::atof(argv[4]),
                   std::atoi(argv[5]));
  if (argc >= 4 && std::strcmp(argv[1], "--anchor") == 0) {
    bench::AnchorOptions options;
    options.music = argv[2];
    options.scale = std::atoi(argv[3]);
    options.fullScreen = options.scale == 0;
    return bench::RunAnchorLoop(options);
  }

  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 3);
  const fs::path music = gameFolder / "data" / "bgm01.ogg";
  if (!fs::exists(music)) {
    std::fprintf(stderr, "no game folder with its music at %s\n", gameFolder.c_str());
    return 2;
  }
  const Case cases[] = {{0, 1}, {2, 1}, {1, 1}, {0, 2}, {0, 0}};
  constexpr int kCases = sizeof cases / sizeof cases[0];
  // The anchor's scales, in the order anchorUse keeps them.
  const int scales[] = {1, 2, 0};
  constexpr int kScales = sizeof scales / sizeof scales[0];
  const auto anchorOf = [&](int scale) {
    return static_cast<int>(std::find(scales, scales + kScales, scale) - scales);
  };
  std::vector<double> anchorCores[kScales], ratios[kCases][2];
  for (int r = 1; r <= rounds; ++r) {
    double anchorUse[kScales] = {};
    for (int s = 0; s < kScales; ++s) {
      bench::Child anchor({"--anchor", music.string(), std::to_string(scales[s])});
      if (anchor.NextReport() != 'P') return 1;
      const Stretch anchorStart = Mark(anchor);
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      anchorUse[s] = Cores(anchorStart, Mark(anchor));
      anchor.Stop();
      anchorCores[s].push_back(anchorUse[s]);
      std::printf("round %d: minimal SDL loop with the music, %s: %.3f cores\n", r,
                  ScaleName(scales[s]).c_str(), anchorUse[s]);
    }
    for (int i = 0; i < kCases; ++i) {
      const Case& c = cases[i];
      bench::Child game({"--game", gameFolder.string(), std::to_string(c.hardTl),
                         std::to_string(seconds), std::to_string(c.scale)});
      Stretch marks[3];
      for (int m = 0; m < 3; ++m) {
        if (game.NextReport() != "TPE"[m]) {
          std::fprintf(stderr, "HARD_TL %d: the game did not reach its scenes\n", c.hardTl);
          return 1;
        }
        marks[m] = Mark(game);
      }
      game.Stop();
      const double anchor = anchorUse[anchorOf(c.scale)];
      const double title = Cores(marks[0], marks[1]), play = Cores(marks[1], marks[2]);
      ratios[i][0].push_back(title / anchor);
      ratios[i][1].push_back(play / anchor);
      std::printf(
          "round %d: HARD_TL %d %s title %.3f cores (%.2f x), early play %.3f cores (%.2f x)\n", r,
          c.hardTl, ScaleName(c.scale).c_str(), title, title / anchor, play, play / anchor);
      std::fflush(stdout);
    }
  }
  for (int s = 0; s < kScales; ++s) {
    const std::string what = "minimal SDL loop with the music, " + ScaleName(scales[s]) + ", cores";
    bench::PrintSpread(what.c_str(), anchorCores[s], "");
  }
  for (int i = 0; i < kCases; ++i) {
    for (int scene = 0; scene < 2; ++scene) {
      const std::string what = "HARD_TL " + std::to_string(cases[i].hardTl) + " " +
                               ScaleName(cases[i].scale) + (scene == 0 ? " title" : " early play") +
                               ", game / anchor";
      bench::PrintSpread(what.c_str(), ratios[i][scene], "x");
    }
  }
  return 0;
}
