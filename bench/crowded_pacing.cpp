// Frame pacing of a crowded game: the real game in a real window (run it
// under Xvfb or on a desktop), in play at 60 frames a second with the field
// of a long run at its heaviest (3750 trail dots, 180 grey balls) put back
// before every frame, so it stays that full for the whole stretch; beside the
// minimal SDL loop (bench/anchor_loop.h) and the same game with its
// present's wait turned off (PresentWait=0) in the same round. All are timed
// at each present; the figure is how far each interval lies from 1/60 s.
//
//   build/bench/bench_crowded_pacing [rounds] [seconds] [HARD_TL] [game folder]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/message_pump.h"
#include "base/app_context.h"
#include "bench/anchor_loop.h"
#include "bench/child_process.h"
#include "bench/crowded_field.h"
#include "bench/figures.h"
#include "bench/game_session.h"
#include "game/objects.h"
#include "game/record.h"
#include "screens/run_start.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kWarmUp = 2.0;  // seconds of play before the timed stretch

// The game in play with the crowded field; every present's time, and the
// frames that aimed at another rate than 60, go to `log`.
int RunGame(const fs::path& gameFolder, int hardTl, int presentWait, double seconds,
            const char* log) {
  bench::GameSession session(gameFolder, hardTl,
                             "PresentWait=" + std::to_string(presentWait) + "\n");
  if (!session.started()) return 2;
  record = 1000;  // past the guide: every play frame at 60 fps
  CGame& game = appContext.game;
  for (int frame = 0; game.scene != ScenePlay; ++frame) {
    if (PumpMessage()) continue;
    appContext.input->SetWindowActive(true);
    if (frame % 30 == 29) bench::Tap(Key::Z);  // the logo skipped, the title left
    if (frame > 900 || game.Frame() != 0) return 1;
  }
  const std::vector<CBlock> field = bench::MakeField(bench::kLargestField);
  FILE* out = std::fopen(log, "w");
  if (!out) return 2;
  const auto start = Clock::now();
  auto ms = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  while (ms() < (kWarmUp + seconds) * 1000) {
    while (PumpMessage()) {
    }
    appContext.input->SetWindowActive(true);
    currentRun.blocks = field;
    currentRun.player.x = 320;
    currentRun.player.y = 240;
    bench::KeepRunGoing(currentRun);
    if (game.Frame() != 0 || game.scene != ScenePlay) {
      std::fclose(out);
      return 1;
    }
    if (ms() > kWarmUp * 1000) std::fprintf(out, "%.3f %d\n", ms(), game.targetFps);
  }
  std::fclose(out);
  return 0;
}

struct Pacing {
  double p50 = 0, p99 = 0, worst = 0;
  double late = 0;     // the share of intervals more than 2 ms off
  double quarter = 0;  // the share more than a quarter frame off
  int frames = 0;
  int otherRate = 0;  // frames that aimed at another rate than 60
};

// The deviations of a log of present times (and, for the game, rates).
Pacing Read(const fs::path& log, bool withRates, double skipMs) {
  std::ifstream in(log);
  std::vector<double> deviations;
  Pacing pacing;
  double last = -1;
  for (double at = 0; in >> at;) {
    int fps = 60;
    if (withRates) in >> fps;
    if (at < skipMs) continue;
    ++pacing.frames;
    pacing.otherRate += fps != 60;
    if (last >= 0) deviations.push_back(std::fabs(at - last - 1000.0 / 60));
    last = at;
  }
  if (deviations.empty()) return pacing;
  pacing.p50 = bench::Percentile(deviations, 0.5);
  pacing.p99 = bench::Percentile(deviations, 0.99);
  pacing.worst = bench::Percentile(deviations, 1.0);
  for (double deviation : deviations) {
    pacing.late += deviation > 2.0;
    pacing.quarter += deviation > 1000.0 / 60 / 4;
  }
  pacing.late /= static_cast<double>(deviations.size());
  pacing.quarter /= static_cast<double>(deviations.size());
  return pacing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 7 && std::strcmp(argv[1], "--game") == 0)
    return RunGame(fs::absolute(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                   std::atof(argv[5]), argv[6]);
  if (argc >= 4 && std::strcmp(argv[1], "--anchor") == 0) {
    bench::AnchorOptions options;
    options.seconds = kWarmUp + std::atof(argv[2]);
    options.presentLog = argv[3];
    options.reportPipe = false;
    return bench::RunAnchorLoop(options);
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
  const int hardTl = argc > 3 ? std::atoi(argv[3]) : 2;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 4);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  TempFolder scratch;
  const fs::path log = scratch.Path() / "presents";
  const char* const names[] = {"crowded game", "crowded game without the present's wait"};
  std::vector<double> anchorP99, anchorQuarter, p99[2], ratios[2], quarter[2];
  for (int r = 1; r <= rounds; ++r) {
    bench::Child anchor({"--anchor", std::to_string(seconds), log.string()});
    if (anchor.Wait() != 0) return 1;
    const Pacing a = Read(log, false, kWarmUp * 1000);
    std::printf(
        "round %d: minimal SDL loop %d frames, deviation p50 %.3f p99 %.3f worst %.3f ms, "
        "%.1f %% over 2 ms, %.2f %% over a quarter frame\n",
        r, a.frames, a.p50, a.p99, a.worst, 100 * a.late, 100 * a.quarter);
    anchorP99.push_back(a.p99);
    anchorQuarter.push_back(100 * a.quarter);
    for (int g = 0; g < 2; ++g) {
      bench::Child game({"--game", gameFolder.string(), std::to_string(hardTl),
                         std::to_string(1 - g), std::to_string(seconds), log.string()});
      if (game.Wait() != 0) {
        std::fprintf(stderr, "the crowded game did not play through\n");
        return 1;
      }
      const Pacing p = Read(log, true, 0);
      std::printf(
          "round %d: %s (HARD_TL %d) %d frames (%d not at 60 fps), p50 %.3f p99 %.3f worst "
          "%.3f ms, %.1f %% over 2 ms, %.2f %% over a quarter frame; p99 %.2f x\n",
          r, names[g], hardTl, p.frames, p.otherRate, p.p50, p.p99, p.worst, 100 * p.late,
          100 * p.quarter, p.p99 / a.p99);
      p99[g].push_back(p.p99);
      ratios[g].push_back(p.p99 / a.p99);
      quarter[g].push_back(100 * p.quarter);
    }
    std::fflush(stdout);
  }
  bench::PrintSpread("minimal SDL loop, deviation p99", anchorP99, "ms");
  bench::PrintSpread("minimal SDL loop, over a quarter frame", anchorQuarter, "%");
  for (int g = 0; g < 2; ++g) {
    const std::string name = names[g];
    bench::PrintSpread((name + ", deviation p99").c_str(), p99[g], "ms");
    bench::PrintSpread((name + " / minimal loop, p99").c_str(), ratios[g], "x");
    bench::PrintSpread((name + ", over a quarter frame").c_str(), quarter[g], "%");
  }
  return 0;
}
