// Key to picture, measured from outside as a player meets it: a key sent to
// the X server with XTest, the window's picture watched with XDamage and read
// back with XGetImage until it shows what the key does. In play, and in the
// crowded field of a long run at its heaviest, the key is Escape and the
// picture the pause text appearing or going; on the title it is Z and the
// picture the first play frame, five runs a game. The anchor is a minimal SDL
// loop that waits first (bench/anchor_loop.h), measured in the same rounds,
// as is the game with its present's wait turned off (PresentWait=0), so the
// wait's cost is measured beside it.
//
//   build/bench/bench_input_lag [rounds] [taps per round] [HARD_TL] [game folder]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/message_pump.h"
#include "base/app_context.h"
#include "bench/anchor_loop.h"
#include "bench/child_process.h"
#include "bench/crowded_field.h"
#include "bench/figures.h"
#include "bench/game_session.h"
#include "bench/x_session.h"
#include "game/record.h"
#include "screens/run_start.h"

namespace {

namespace fs = std::filesystem;

// The pause text, "- PAUSE -" in the large white font at (240, 200).
constexpr bench::Region kPauseText{240, 200, 144, 16};
// The title's name in pink, at (20, 55): gone once play shows.
constexpr bench::Region kTitleName{20, 55, 160, 32};

// How many times a round starts a run from the title: one start is one
// sample of a key's phase in the frame, too few for a median.
constexpr int kStarts = 5;

// The game with a player who skips the logo, then reports 'T' on the title
// and 'P' a few frames into play. The first kStarts - 1 runs it gives up
// with F9 and leaves the game-over screen for the title again; in the last,
// it turns every 75 play frames so that the figure runs a square and lives
// until its countdown ends. Crowded, that run plays in the field of a long
// run at its heaviest, put back before every frame.
int RunGame(const fs::path& gameFolder, int hardTl, int presentWait, bool crowded) {
  bench::GameSession session(gameFolder, hardTl,
                             "PresentWait=" + std::to_string(presentWait) + "\n");
  if (!session.started()) return 2;
  record = 1000;  // past the guide: every play frame at 60 fps
  CGame& game = appContext.game;
  int titleFrames = 0;
  int overFrames = 0;
  int lastTurn = 0;
  int starts = 0;
  bool inPlay = false;
  std::vector<CBlock> field;
  for (int frame = 0; !appContext.quitRequested; ++frame) {
    if (PumpMessage()) continue;
    appContext.input->SetWindowActive(true);
    if (game.scene == SceneLogo && frame == 75) bench::Tap(Key::Z);
    if (game.scene != SceneTitle) titleFrames = 0;
    if (game.scene == SceneTitle && ++titleFrames == 30) bench::Report('T');
    if (game.scene != SceneGameOver) overFrames = 0;
    if (game.scene == SceneGameOver && ++overFrames == 10) bench::Tap(Key::Z);
    if (game.scene != ScenePlay) inPlay = false;
    if (game.scene == ScenePlay && !currentRun.paused) {
      if (currentRun.playFrames % 75 == 0 && currentRun.playFrames != lastTurn) {
        lastTurn = currentRun.playFrames;
        bench::Tap(Key::Z);
      }
      if (currentRun.playFrames == 20 && !inPlay) {
        inPlay = true;
        bench::Report('P');
        if (++starts < kStarts) bench::Tap(Key::F9);
        if (starts == kStarts && crowded) field = bench::MakeField(bench::kLargestField);
      }
    }
    if (!field.empty() && game.scene == ScenePlay) {
      currentRun.blocks = field;
      currentRun.player.x = 320;
      currentRun.player.y = 240;
      bench::KeepRunGoing(currentRun);
    }
    if (game.Frame() != 0) break;
  }
  return 0;
}

struct Round {
  std::vector<double> taps;    // key to picture, ms
  std::vector<double> starts;  // title to first play picture, ms
  int missed = 0;
};

// Escape taps a random part of a frame apart, each until the pause text
// shows or goes.
void TapPause(bench::XSession& x, int taps, std::mt19937& random, Round& round) {
  // The crowded field's dots hide the top of the text: about 240 of its
  // white pixels are left there, 2300 in an empty field, none without it.
  const auto paused = [](const std::vector<uint32_t>& p) {
    return bench::CountPixels(p, 0xFFFFFF) >= 150;
  };
  const auto running = [](const std::vector<uint32_t>& p) {
    return bench::CountPixels(p, 0xFFFFFF) <= 50;
  };
  std::uniform_int_distribution<int> gap(20, 60);
  bool shown = false;
  for (int i = 0; i < taps; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
    const auto sent = x.Tap(XK_Escape);
    const double ms =
        x.WaitPicture(kPauseText, shown ? bench::PictureTest(running) : paused, sent, 500);
    if (ms < 0) {
      ++round.missed;
      continue;
    }
    round.taps.push_back(ms);
    shown = !shown;
  }
}

bool MeasureGame(bench::XSession& x, const std::string& folder, int hardTl, int presentWait,
                 bool crowded, int taps, std::mt19937& random, Round& round) {
  bench::Child child(
      {"--game", folder, std::to_string(hardTl), std::to_string(presentWait), crowded ? "1" : "0"});
  if (child.NextReport() != 'T') return false;
  const Window window = x.WindowOf(child.pid(), 5000);
  if (!window) return false;
  x.Watch(window);
  // Z a random part of a frame after the title was last drawn, as a
  // player's key comes: a fixed sleep after the title's report would send it
  // at the same point of a frame every time.
  std::uniform_int_distribution<int> gapUs(100000, 100000 + 1000000 / 60);
  for (int start = 1; start <= kStarts; ++start) {
    if (start > 1 && child.NextReport() != 'T') return false;
    std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
    const std::vector<uint32_t> title = x.Read(kTitleName);
    const auto sent = x.Tap(XK_z);
    const double ms = x.WaitPicture(
        kTitleName,
        [&](const std::vector<uint32_t>& p) {
          int differ = 0;
          for (std::size_t i = 0; i < p.size() && i < title.size(); ++i) differ += p[i] != title[i];
          return differ >= 200;
        },
        sent, 2000);
    if (ms >= 0) round.starts.push_back(ms);
    if (child.NextReport() != 'P') return false;
  }
  TapPause(x, taps, random, round);
  return child.Stop() == 0;
}

bool MeasureAnchor(bench::XSession& x, int taps, std::mt19937& random, Round& round) {
  bench::Child child({"--anchor"});
  if (child.NextReport() != 'P') return false;
  const Window window = x.WindowOf(child.pid(), 5000);
  if (!window) return false;
  x.Watch(window);
  TapPause(x, taps, random, round);
  return child.Stop() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "--game") == 0)
    return RunGame(fs::absolute(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                   std::atoi(argv[5]) != 0);
  if (argc >= 2 && std::strcmp(argv[1], "--anchor") == 0) return bench::RunAnchorLoop({});

  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int taps = argc > 2 ? std::max(2, std::atoi(argv[2])) : 60;
  const int hardTl = argc > 3 ? std::atoi(argv[3]) : 2;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 4);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  bench::XSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "no X display with the XTest and DAMAGE extensions (is DISPLAY set?)\n");
    return 2;
  }
  std::mt19937 random(20);
  // Each game in play, then in the crowded field, with the present's wait
  // and without it: the wait's cost is the ratio of each pair.
  struct Game {
    const char* name;
    bool crowded;
    int presentWait;
  };
  constexpr Game kGames[] = {{"game", false, 1},
                             {"game without the present's wait", false, 0},
                             {"crowded game", true, 1},
                             {"crowded game without the present's wait", true, 0}};
  constexpr int kCount = 4;
  std::vector<double> anchorAll, all[kCount], p50Ratios[kCount], p99Ratios[kCount],
      startRatios[kCount], waitP50[kCount / 2], waitAddsMs[kCount / 2];
  for (int r = 1; r <= rounds; ++r) {
    Round anchor, game[kCount];
    bool ok = MeasureAnchor(x, taps, random, anchor) && !anchor.taps.empty();
    for (int g = 0; g < kCount && ok; ++g)
      ok = MeasureGame(x, gameFolder.string(), hardTl, kGames[g].presentWait, kGames[g].crowded,
                       taps, random, game[g]) &&
           !game[g].taps.empty() && !game[g].starts.empty();
    if (!ok) {
      std::fprintf(stderr, "round %d failed\n", r);
      return 1;
    }
    const double a50 = bench::Percentile(anchor.taps, 0.5),
                 a99 = bench::Percentile(anchor.taps, 0.99);
    std::printf("round %d: anchor p50 %.1f ms p99 %.1f ms (%zu taps, %d missed)\n", r, a50, a99,
                anchor.taps.size(), anchor.missed);
    double g50[kCount];
    for (int g = 0; g < kCount; ++g) {
      g50[g] = bench::Percentile(game[g].taps, 0.5);
      const double g99 = bench::Percentile(game[g].taps, 0.99);
      const double start = bench::Percentile(game[g].starts, 0.5);
      std::printf(
          "round %d: %s p50 %.1f ms p99 %.1f ms (%zu taps, %d missed); ratio p50 %.2f p99 %.2f; "
          "title to play median of %zu %.1f ms (%.2f x anchor p50)\n",
          r, kGames[g].name, g50[g], g99, game[g].taps.size(), game[g].missed, g50[g] / a50,
          g99 / a99, game[g].starts.size(), start, start / a50);
      all[g].insert(all[g].end(), game[g].taps.begin(), game[g].taps.end());
      p50Ratios[g].push_back(g50[g] / a50);
      p99Ratios[g].push_back(g99 / a99);
      startRatios[g].push_back(start / a50);
    }
    for (int pair = 0; pair < kCount / 2; ++pair) {
      waitP50[pair].push_back(g50[2 * pair] / g50[2 * pair + 1]);
      waitAddsMs[pair].push_back(g50[2 * pair] - g50[2 * pair + 1]);
    }
    std::fflush(stdout);
    anchorAll.insert(anchorAll.end(), anchor.taps.begin(), anchor.taps.end());
  }
  std::printf("HARD_TL %d, %d rounds; all taps: anchor p50 %.1f ms p99 %.1f ms\n", hardTl, rounds,
              bench::Percentile(anchorAll, 0.5), bench::Percentile(anchorAll, 0.99));
  for (int g = 0; g < kCount; ++g) {
    std::printf("all taps: %s p50 %.1f ms p99 %.1f ms\n", kGames[g].name,
                bench::Percentile(all[g], 0.5), bench::Percentile(all[g], 0.99));
    const std::string name = kGames[g].name;
    bench::PrintSpread((name + ": p50 / anchor").c_str(), p50Ratios[g], "x");
    bench::PrintSpread((name + ": p99 / anchor").c_str(), p99Ratios[g], "x");
    bench::PrintSpread((name + ": title to play / anchor p50").c_str(), startRatios[g], "x");
  }
  for (int pair = 0; pair < kCount / 2; ++pair) {
    const std::string name = kGames[2 * pair].name;
    bench::PrintSpread((name + ": p50 with the wait / without it").c_str(), waitP50[pair], "x");
    bench::PrintSpread((name + ": p50 with the wait less without it").c_str(), waitAddsMs[pair],
                       "ms");
  }
  return 0;
}
