// Start-up time and memory of the real game in a real window (run it under
// Xvfb or on a desktop), beside a minimal SDL window (bench/anchor_loop.h).
// The parent starts this same program as a child, which runs the game's own
// start-up and frames; the parent takes the time from starting the child to
// the child's first presented frame, and the child's peak resident memory
// over a whole cycle: logo, title, a game that runs until it is over, the
// game-over screen, the title again, Escape. The minimal window is timed to
// its first present and lives for a second.
//
// With the default renderer, the software renderer (HARD_TL 2) and
// accelerated first (HARD_TL 1).
//
//   build/bench/bench_startup [runs] [game folder]
//   /usr/bin/time -v build/bench/bench_startup --child <game folder> <HARD_TL>   (one cycle)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/message_pump.h"
#include "base/app_context.h"
#include "bench/anchor_loop.h"
#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/game_session.h"

namespace {

namespace fs = std::filesystem;

// The child: the game with a scripted player. Reports 'F' once the first
// frame is presented.
int RunCycle(const fs::path& gameFolder, int hardTl) {
  bench::GameSession session(gameFolder, hardTl);
  if (!session.started()) return 2;
  CGame& game = appContext.game;
  int gamesOver = 0;
  int previousScene = game.scene;
  for (int frame = 0; !appContext.quitRequested; ++frame) {
    while (PumpMessage()) {
    }
    appContext.input->SetWindowActive(true);
    // Skip the logo, start a game, let it run out, and back on the title leave.
    if (game.scene == SceneLogo && frame == 75) bench::Tap(Key::Z);
    if (game.scene == SceneTitle && frame % 20 == 0) bench::Tap(gamesOver ? Key::Escape : Key::Z);
    if (game.scene == SceneGameOver && frame % 20 == 0) bench::Tap(Key::Z);
    if (previousScene == SceneGameOver && game.scene == SceneTitle) ++gamesOver;
    previousScene = game.scene;
    if (game.Frame() != 0) break;
    if (frame == 0) bench::Report('F');
  }
  return gamesOver == 1 ? 0 : 3;
}

struct Measured {
  double firstFrameMs;
  double peakMiB;
};

// The child's first present and its peak memory; false when it failed.
bool RunChild(const std::vector<std::string>& args, Measured& measured) {
  const auto start = std::chrono::steady_clock::now();
  bench::Child child(args);
  const char first = child.NextReport();
  measured.firstFrameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const int status = child.Wait();
  measured.peakMiB = static_cast<double>(child.usage().ru_maxrss) / 1024.0;
  return status == 0 && first != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return RunCycle(fs::absolute(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 0);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--anchor") == 0) {
    bench::AnchorOptions options;
    options.seconds = 1;
    options.reportAfterFrames = 1;
    return bench::RunAnchorLoop(options);
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 2);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  // Each run times the anchor and every renderer once, so that a burst of
  // load falls on all of them alike.
  const int renderers[] = {0, 2, 1};
  std::vector<double> anchorMs, anchorMiB, firstRatio[3], memoryRatio[3], firstMs[3], peakMiB[3];
  for (int i = 0; i < runs; ++i) {
    Measured anchor{};
    if (!RunChild({"--anchor"}, anchor)) {
      std::fprintf(stderr, "run %d: the minimal SDL window failed\n", i + 1);
      return 1;
    }
    anchorMs.push_back(anchor.firstFrameMs);
    anchorMiB.push_back(anchor.peakMiB);
    for (int r = 0; r < 3; ++r) {
      Measured game{};
      if (!RunChild({"--child", gameFolder.string(), std::to_string(renderers[r])}, game)) {
        std::fprintf(stderr, "HARD_TL %d run %d failed\n", renderers[r], i + 1);
        return 1;
      }
      firstMs[r].push_back(game.firstFrameMs);
      peakMiB[r].push_back(game.peakMiB);
      firstRatio[r].push_back(game.firstFrameMs / anchor.firstFrameMs);
      memoryRatio[r].push_back(game.peakMiB / anchor.peakMiB);
    }
  }
  std::printf("%d runs\n", runs);
  bench::PrintSpread("minimal SDL window: first frame", anchorMs, "ms");
  bench::PrintSpread("minimal SDL window: peak memory", anchorMiB, "MiB");
  for (int r = 0; r < 3; ++r) {
    const std::string name = "HARD_TL " + std::to_string(renderers[r]);
    bench::PrintSpread((name + ": first frame").c_str(), firstMs[r], "ms");
    bench::PrintSpread((name + ": first frame, game / anchor").c_str(), firstRatio[r], "x");
    bench::PrintSpread((name + ": peak memory").c_str(), peakMiB[r], "MiB");
    bench::PrintSpread((name + ": peak memory, game / anchor").c_str(), memoryRatio[r], "x");
  }
  return 0;
}
