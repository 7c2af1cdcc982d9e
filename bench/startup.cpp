// Start-up time and memory of the real game in a real window (run it under
// Xvfb or on a desktop), beside two minimal SDL windows (bench/anchor_loop.h):
// one that opens only its window, and one that also opens the audio device
// as the game does. The parent starts this same program as a child, which
// runs the game's own start-up and frames; the parent takes the time from
// starting the child to the child's first presented frame and to the logo's
// first lit frame, and the child's peak resident memory over a whole cycle:
// logo, title, a game that runs until it is over, the game-over screen, the
// title again, Escape. The minimal windows are timed to their first present
// and live for a second.
//
// The logo starts with a black pause of the game's own timing: its first lit
// frame is the 70th. So the start-up the player waits for is the time to that
// frame less the 69 frame periods before it, which is what a minimal window
// takes to its first present (its first frame, too, waits out one period).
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

// The logo's frames before its first lit one, at 60 frames a second.
constexpr int kBlackLogoFrames = 69;
constexpr double kBlackPauseMs = kBlackLogoFrames * 1000.0 / 60;

// The child: the game with a scripted player. Reports 'F' once the first
// frame is presented and 'L' once the logo's first lit frame is.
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
    const bool dark = game.scene == SceneLogo && game.logoLevel == 0;
    if (game.Frame() != 0) break;
    if (frame == 0) bench::Report('F');
    if (dark && game.scene == SceneLogo && game.logoLevel > 0) bench::Report('L');
  }
  return gamesOver == 1 ? 0 : 3;
}

struct Measured {
  double firstFrameMs;
  double litFrameMs;  // the game's only
  double peakMiB;
};

// The child's first present, its first lit frame when it reports one, and its
// peak memory; false when it failed.
bool RunChild(const std::vector<std::string>& args, bool lit, Measured& measured) {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  bench::Child child(args);
  const char first = child.NextReport();
  measured.firstFrameMs = since();
  const char second = lit ? child.NextReport() : 'L';
  measured.litFrameMs = since();
  const int status = child.Wait();
  measured.peakMiB = static_cast<double>(child.usage().ru_maxrss) / 1024.0;
  return status == 0 && first == (lit ? 'F' : 'P') && second == 'L';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return RunCycle(fs::absolute(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 0);
  }
  if (argc >= 2 &&
      (std::strcmp(argv[1], "--anchor") == 0 || std::strcmp(argv[1], "--anchor-audio") == 0)) {
    bench::AnchorOptions options;
    options.seconds = 1;
    options.reportAfterFrames = 1;
    options.openAudio = std::strcmp(argv[1], "--anchor-audio") == 0;
    return bench::RunAnchorLoop(options);
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 2);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  // Each run times both anchors and every renderer once, so that a burst of
  // load falls on all of them alike.
  const int renderers[] = {0, 2, 1};
  const char* const anchors[] = {"--anchor", "--anchor-audio"};
  const char* const anchorNames[] = {"minimal SDL window", "minimal SDL window with audio"};
  std::vector<double> anchorMs[2], anchorMiB[2], firstMs[3], litMs[3], startMs[3], peakMiB[3];
  std::vector<double> startRatio[3][2], memoryRatio[3][2];
  for (int i = 0; i < runs; ++i) {
    Measured anchor[2]{};
    for (int a = 0; a < 2; ++a) {
      if (!RunChild({anchors[a]}, false, anchor[a])) {
        std::fprintf(stderr, "run %d: the %s failed\n", i + 1, anchorNames[a]);
        return 1;
      }
      anchorMs[a].push_back(anchor[a].firstFrameMs);
      anchorMiB[a].push_back(anchor[a].peakMiB);
    }
    for (int r = 0; r < 3; ++r) {
      Measured game{};
      if (!RunChild({"--child", gameFolder.string(), std::to_string(renderers[r])}, true, game)) {
        std::fprintf(stderr, "HARD_TL %d run %d failed\n", renderers[r], i + 1);
        return 1;
      }
      const double start = game.litFrameMs - kBlackPauseMs;
      firstMs[r].push_back(game.firstFrameMs);
      litMs[r].push_back(game.litFrameMs);
      startMs[r].push_back(start);
      peakMiB[r].push_back(game.peakMiB);
      for (int a = 0; a < 2; ++a) {
        startRatio[r][a].push_back(start / anchor[a].firstFrameMs);
        memoryRatio[r][a].push_back(game.peakMiB / anchor[a].peakMiB);
      }
    }
  }
  std::printf("%d runs; the logo's black pause: %.1f ms\n", runs, kBlackPauseMs);
  for (int a = 0; a < 2; ++a) {
    bench::PrintSpread((std::string(anchorNames[a]) + ": first frame").c_str(), anchorMs[a], "ms");
    bench::PrintSpread((std::string(anchorNames[a]) + ": peak memory").c_str(), anchorMiB[a],
                       "MiB");
  }
  for (int r = 0; r < 3; ++r) {
    const std::string name = "HARD_TL " + std::to_string(renderers[r]);
    bench::PrintSpread((name + ": first (black) present").c_str(), firstMs[r], "ms");
    bench::PrintSpread((name + ": first lit frame").c_str(), litMs[r], "ms");
    bench::PrintSpread((name + ": lit frame less the pause").c_str(), startMs[r], "ms");
    bench::PrintSpread((name + ": peak memory").c_str(), peakMiB[r], "MiB");
    for (int a = 0; a < 2; ++a) {
      const std::string against = std::string(", / ") + (a == 0 ? "window" : "window+audio");
      bench::PrintSpread((name + ": start-up" + against).c_str(), startRatio[r][a], "x");
      bench::PrintSpread((name + ": memory" + against).c_str(), memoryRatio[r][a], "x");
    }
  }
  return 0;
}
