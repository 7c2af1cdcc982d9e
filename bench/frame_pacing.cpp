// Frame pacing of the real game: the real frame driver with its real clock
// and wait, in a real window (run it under Xvfb or on a desktop). Spends ten
// seconds on the title, then ten seconds in play with a figure that runs a
// square, and prints how evenly the frames were presented.
//
//   build/bench/bench_frame_pacing [seconds per scene] [HARD_TL] [game folder]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/message_pump.h"
#include "base/app_context.h"
#include "bench/figures.h"
#include "bench/game_session.h"
#include "screens/run_start.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Presented {
  double atMs;
  int targetFps;
};

struct Second {
  int counted;    // the frame driver's count for that clock second
  int targetFps;  // the rate all its frames aimed at; 0 when it changed within
};

struct Segment {
  std::vector<Presented> frames;
  std::vector<Second> seconds;  // every clock second completed in the segment
  int secondFps = -1;           // the rate of the second now running (-1: none yet)
};

void Report(const char* name, const Segment& segment, int fps) {
  std::vector<double> intervals;
  std::vector<double> deviations;
  // A frame's rate, set while it draws, paces the wait of the frame after
  // next: the wait ends on a deadline that the wait before it moved on by the
  // period then in force. So the interval up to frame i went at the rate
  // frame i - 2 left behind.
  for (std::size_t i = 2; i < segment.frames.size(); ++i) {
    if (segment.frames[i - 2].targetFps != fps) continue;
    const double interval = segment.frames[i].atMs - segment.frames[i - 1].atMs;
    intervals.push_back(interval);
    deviations.push_back(std::fabs(interval - 1000.0 / fps));
  }
  if (intervals.empty()) return;
  double sum = 0;
  for (double v : intervals) sum += v;
  const double mean = sum / static_cast<double>(intervals.size());
  // A segment's first second began before it did; the others are whole.
  int slow = 0;
  for (std::size_t i = 1; i < segment.seconds.size(); ++i) {
    const Second& second = segment.seconds[i];
    slow += second.targetFps == fps && second.counted < 57 * fps / 60;
  }
  std::printf(
      "%-10s %2d fps  frames %5zu  mean interval %8.3f ms (schedule %.3f, off by %+.3f)  "
      "deviation p50 %.3f  p99 %.3f  worst %.3f ms  slow seconds %d\n",
      name, fps, intervals.size() + 1, mean, 1000.0 / fps, mean - 1000.0 / fps,
      bench::Percentile(deviations, 0.50), bench::Percentile(deviations, 0.99),
      *std::max_element(deviations.begin(), deviations.end()), slow);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int hardTl = argc > 2 ? std::atoi(argv[2]) : 0;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 3);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  auto session = std::make_unique<bench::GameSession>(gameFolder, hardTl);
  if (!session->started()) return 2;
  CGame& game = appContext.game;
  const auto start = Clock::now();
  auto now = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };

  Segment title, play;
  Segment* current = nullptr;
  double segmentStart = 0;
  int playFramesAtTurn = 0;
  for (int frame = 0; !appContext.quitRequested; ++frame) {
    while (PumpMessage()) {
    }
    // Under a bare X server focus may never arrive; the keys are ours anyway.
    appContext.input->SetWindowActive(true);
    if (game.scene == SceneLogo && frame == 80) bench::Tap(Key::Z);
    if (game.scene == SceneTitle && !current) {
      current = &title;
      segmentStart = now();
    }
    if (current == &title && now() - segmentStart > seconds * 1000) bench::Tap(Key::Z);
    if (game.scene == ScenePlay && current == &title) {
      current = &play;
      segmentStart = now();
    }
    // A square of 80 pixels: the trail behind it has faded by the time it comes round.
    if (game.scene == ScenePlay && currentRun.playFrames % 40 == 0 &&
        currentRun.playFrames != playFramesAtTurn) {
      playFramesAtTurn = currentRun.playFrames;
      bench::Tap(Key::Z);
    }
    if (current == &play && (now() - segmentStart > seconds * 1000 || game.scene != ScenePlay))
      break;

    if (game.Frame() != 0) break;
    if (current) {
      current->frames.push_back({now(), game.targetFps});
      if (current->secondFps != game.targetFps)
        current->secondFps = current->secondFps < 0 ? game.targetFps : 0;
      if (frameStats.framesThisSecond == 0) {
        current->seconds.push_back({frameStats.fpsShown, current->secondFps});
        current->secondFps = game.targetFps;
      }
    }
  }
  const double playedFor =
      play.frames.empty() ? 0 : play.frames.back().atMs - play.frames.front().atMs;
  session.reset();

  if (const char* dump = std::getenv("VINDREL_PACING_DUMP")) {
    if (FILE* out = std::fopen(dump, "w")) {
      for (const Segment* segment : {&title, &play}) {
        for (const Presented& p : segment->frames)
          std::fprintf(out, "%.3f %d\n", p.atMs, p.targetFps);
      }
      std::fclose(out);
    }
  }
  std::printf(
      "HARD_TL %d: title %.1f s, play %.1f s (play ended in scene %d)\n", hardTl,
      title.frames.empty() ? 0 : (title.frames.back().atMs - title.frames.front().atMs) / 1000,
      playedFor / 1000, game.scene);
  Report("title", title, 60);
  Report("play", play, 30);
  Report("play", play, 60);
  return 0;
}
