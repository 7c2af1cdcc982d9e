// How much of a core the game uses: the process's CPU time, all threads
// together (as /proc/<pid>/stat counts it), over a stretch of the title and
// one of early play, beside the minimal SDL loop (bench/anchor_loop.h) over
// as long. The default renderer (HARD_TL 0), the software one (2) and
// accelerated first (1), which on a machine without a GPU is OpenGL on a CPU
// rasteriser.
//
//   build/bench/bench_cpu_use [rounds] [seconds per scene] [game folder]
#include <unistd.h>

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
int RunGame(const fs::path& gameFolder, int hardTl, double seconds) {
  bench::GameSession session(gameFolder, hardTl);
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
      bench::KeepRunGoing(game);
      if (game.playFrames % 75 == 0 && game.playFrames != lastTurn) {
        lastTurn = game.playFrames;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--game") == 0)
    return RunGame(fs::absolute(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
  if (argc >= 2 && std::strcmp(argv[1], "--anchor") == 0) return bench::RunAnchorLoop({});

  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 3);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  const int renderers[] = {0, 2, 1};
  std::vector<double> anchorCores, ratios[3][2];
  for (int r = 1; r <= rounds; ++r) {
    bench::Child anchor({"--anchor"});
    if (anchor.NextReport() != 'P') return 1;
    const Stretch anchorStart = Mark(anchor);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double anchorUse = Cores(anchorStart, Mark(anchor));
    anchor.Stop();
    anchorCores.push_back(anchorUse);
    std::printf("round %d: minimal SDL loop %.3f cores\n", r, anchorUse);
    for (int i = 0; i < 3; ++i) {
      bench::Child game(
          {"--game", gameFolder.string(), std::to_string(renderers[i]), std::to_string(seconds)});
      Stretch marks[3];
      for (int m = 0; m < 3; ++m) {
        if (game.NextReport() != "TPE"[m]) {
          std::fprintf(stderr, "HARD_TL %d: the game did not reach its scenes\n", renderers[i]);
          return 1;
        }
        marks[m] = Mark(game);
      }
      game.Stop();
      const double title = Cores(marks[0], marks[1]), play = Cores(marks[1], marks[2]);
      ratios[i][0].push_back(title / anchorUse);
      ratios[i][1].push_back(play / anchorUse);
      std::printf(
          "round %d: HARD_TL %d title %.3f cores (%.2f x), early play %.3f cores (%.2f x)\n", r,
          renderers[i], title, title / anchorUse, play, play / anchorUse);
      std::fflush(stdout);
    }
  }
  bench::PrintSpread("minimal SDL loop, cores", anchorCores, "");
  for (int i = 0; i < 3; ++i) {
    for (int scene = 0; scene < 2; ++scene) {
      const std::string what = "HARD_TL " + std::to_string(renderers[i]) +
                               (scene == 0 ? " title" : " early play") + ", game / anchor";
      bench::PrintSpread(what.c_str(), ratios[i][scene], "x");
    }
  }
  return 0;
}
