// Start-up time and memory of the real game in a real window (run it under
// Xvfb or on a desktop). The parent starts this same program as a child,
// which runs the game's own start-up and frames; the parent takes the time
// from starting the child to the child's first presented frame, and the
// child's peak resident memory over a whole cycle: logo, title, a game that
// runs until it is over, the game-over screen, the title again, Escape.
//
// Both with the default renderer and with the software renderer (HARD_TL 2).
//
//   build/bench/bench_startup [runs] [game folder]
//   /usr/bin/time -v build/bench/bench_startup --child <game folder> -1 <HARD_TL>   (one cycle)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/entry.h"
#include "bench/game_session.h"

namespace {

namespace fs = std::filesystem;

// The child: the game with a scripted player. `ready` (or -1) gets one byte
// once the first frame is presented.
int RunCycle(const fs::path& gameFolder, int ready, int hardTl) {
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
    if (frame == 0 && ready >= 0) {
      const char byte = 1;
      if (write(ready, &byte, 1) != 1) return 2;
      close(ready);
    }
  }
  return gamesOver == 1 ? 0 : 3;
}

struct Measured {
  double firstFrameMs;
  long peakKiB;
  int status;
};

Measured RunChild(const char* self, const fs::path& gameFolder, int hardTl) {
  int fds[2];
  if (pipe(fds) != 0) return {0, 0, -1};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string renderer = std::to_string(hardTl);
    execl(self, self, "--child", gameFolder.c_str(), fd.c_str(), renderer.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char byte;
  const bool presented = read(fds[0], &byte, 1) == 1;
  const double firstFrameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {presented ? firstFrameMs : -1, usage.ru_maxrss,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return RunCycle(fs::absolute(argv[2]), argc >= 4 ? std::atoi(argv[3]) : -1,
                    argc >= 5 ? std::atoi(argv[4]) : 0);
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 2);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  for (const int hardTl : {0, 2}) {
    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
      const Measured m = RunChild("/proc/self/exe", gameFolder, hardTl);
      if (m.status != 0 || m.firstFrameMs < 0) {
        std::fprintf(stderr, "HARD_TL %d run %d failed (status %d)\n", hardTl, i + 1, m.status);
        return 1;
      }
      times.push_back(m.firstFrameMs);
      peak = std::max(peak, m.peakKiB);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "HARD_TL %d (%s): first frame median %.1f ms, best %.1f ms, worst %.1f ms over %d runs; "
        "peak resident memory %.1f MiB\n",
        hardTl, hardTl == 0 ? "default renderer" : "software renderer", times[times.size() / 2],
        times.front(), times.back(), runs, peak / 1024.0);
  }
  return 0;
}
