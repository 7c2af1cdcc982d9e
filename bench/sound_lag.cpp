// Jump key to sound onset, measured from outside: X sent to the X server
// with XTest, the sound found in what SDL's disk audio driver writes. That
// driver hands the mixer's buffers over in real time, one buffer each buffer
// length; a buffer is taken as heard from the moment it is written, so the
// figure is what a device with no queue of its own would give, a floor for
// real sound cards. The anchor is the minimal SDL loop (bench/anchor_loop.h)
// playing the same sound through a mixer opened with the same buffer.
//
//   build/bench/bench_sound_lag [rounds] [jumps per round] [game folder]
//
// --soak: the game in play with its music for `seconds`, to show whether the
// mixer keeps up under load (start it under taskset beside busy loops). It
// counts the buffers mixed more than two buffer lengths after the one before
// (where a sound card's queue would have run dry), and stretches of digital
// silence inside the music, with the play frame of each: at the game's music
// volume one quiet passage, 2.7 s into the music, comes out as zeros in every
// run. The disk driver itself waits for the mixer, so its file never shows an
// underrun as a gap; the late buffers are the figure to read.
//
//   build/bench/bench_sound_lag --soak <seconds> [game folder]
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/message_pump.h"
#include "base/app_context.h"
#include "base/game_files.h"
#include "bench/anchor_loop.h"
#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/game_session.h"
#include "bench/x_session.h"
#include "game/objects.h"
#include "game/record.h"
#include "screens/run_start.h"
#include "sound/platform/audio.h"
#include "sound/vox_ogg.h"
#include "sound/wave_file.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // 16-bit stereo

// The game with a player who skips the logo, starts games, keeps the figure
// clear of the edges by turning, and keeps the countdown full; 'P' once it
// plays. Music stays off unless `music`.
int RunGame(const fs::path& gameFolder, bool music, double seconds);

// Where the figure will be in `ahead` pixels along its heading.
bool NearEdge(int ahead) {
  const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
  const int x = currentRun.player.x + dx[currentRun.player.heading] * ahead,
            y = currentRun.player.y + dy[currentRun.player.heading] * ahead;
  return x < 40 || x > 584 || y < 40 || y > 424;
}

// What the post-mix hook sees of every buffer.
struct MixLog {
  Clock::time_point last{};
  double period = 0;
  long buffers = 0;
  long late = 0;  // mixed more than a period late
  double worstMs = 0;
  // The play frame of each late buffer: at a run's start, or in its course.
  std::atomic<int> playFrames{0};
  std::vector<int> lateAt;
} mixLog;

void OnMixed(void*, Uint8*, int) {
  const auto now = Clock::now();
  if (mixLog.buffers++ > 0) {
    const double interval = bench::MsBetween(mixLog.last, now);
    mixLog.worstMs = std::max(mixLog.worstMs, interval);
    if (interval > 2 * mixLog.period && ++mixLog.late <= 50)
      mixLog.lateAt.push_back(mixLog.playFrames.load());
  }
  mixLog.last = now;
}

int RunGame(const fs::path& gameFolder, bool music, double seconds) {
  bench::GameSession session(gameFolder, 2);
  if (!session.started()) return 2;
  record = 1000;  // past the guide
  voxOgg.musicOff = !music;
  mixLog.period = 1000.0 * audio::kChunkFrames / kRate;
  mixLog.lateAt.reserve(50);
  Mix_SetPostMix(OnMixed, nullptr);
  CGame& game = appContext.game;
  const auto start = Clock::now();
  int sceneFrames = 0;
  int previousScene = game.scene;
  bool reported = false;
  for (int frame = 0; !appContext.quitRequested; ++frame) {
    if (PumpMessage()) continue;
    appContext.input->SetWindowActive(true);
    sceneFrames = game.scene == previousScene ? sceneFrames + 1 : 0;
    previousScene = game.scene;
    if (game.scene != ScenePlay && sceneFrames % 80 == 79) bench::Tap(Key::Z);
    if (game.scene == ScenePlay) {
      bench::KeepRunGoing(currentRun);
      // A jump moves 64 pixels on: turn while the figure has room for one.
      if (sceneFrames % 4 == 0 && NearEdge(80)) bench::Tap(Key::Z);
      if (!reported && sceneFrames == 20) {
        reported = true;
        bench::Report('P');
      }
    }
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() > seconds) break;
    if (game.Frame() != 0) break;
    mixLog.playFrames = game.scene == ScenePlay ? currentRun.playFrames : -1;
  }
  Mix_SetPostMix(nullptr, nullptr);
  if (seconds > 0) {
    std::printf(
        "mixer: %ld buffers of %d frames (%.1f ms), %ld mixed more than two buffer lengths after "
        "the one before, longest interval %.1f ms\n",
        mixLog.buffers, audio::kChunkFrames, mixLog.period, mixLog.late, mixLog.worstMs);
    std::printf("late buffers at play frame (-1: not in play):");
    for (int frame : mixLog.lateAt) std::printf(" %d", frame);
    std::printf("\n");
  }
  return 0;
}

// The disk driver's output as it grows: when each write landed.
class DiskOutput {
 public:
  explicit DiskOutput(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  long Size() const {
    struct stat info {};
    return stat(path_.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
  }
  // Watches the file until it holds `bytes` or the time is up; notes every write.
  void Follow(long bytes, Clock::time_point until) {
    while (Clock::now() < until && (writes_.empty() || writes_.back().end < bytes)) {
      const long size = Size();
      if (writes_.empty() ? size > 0 : size > writes_.back().end)
        writes_.push_back({writes_.empty() ? 0 : writes_.back().end, size, Clock::now()});
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
  }
  // When the frame at byte `offset` was heard; false when not yet written.
  bool HeardAt(long offset, Clock::time_point& at) const {
    for (const Write& w : writes_) {
      if (offset >= w.begin && offset < w.end) {
        at = w.at + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                        static_cast<double>(offset - w.begin) / kFrameBytes / kRate));
        return true;
      }
    }
    return false;
  }
  std::vector<int16_t> Read(long from, long bytes) const {
    std::vector<int16_t> samples(static_cast<std::size_t>(bytes / 2));
    std::ifstream in(path_, std::ios::binary);
    in.seekg(from);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    samples.resize(static_cast<std::size_t>(in.gcount() / 2));
    return samples;
  }

 private:
  struct Write {
    long begin, end;
    Clock::time_point at;
  };
  std::string path_;
  std::vector<Write> writes_;
};

// The jump sound as the mixer plays it: stereo, at the effects' half level.
std::vector<int16_t> ExpectedJump(const fs::path& gameFolder) {
  WaveFormat format;
  std::vector<uint8_t> bytes;
  std::string name = kJumpSound;
  name[name.find('\\')] = '/';
  std::vector<int16_t> frames;
  if (ReadWaveFile((gameFolder / name).string(), format, bytes) != 0 || format.channels != 1 ||
      format.bitsPerSample != 16 || format.samplesPerSec != kRate)
    return frames;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
    frames.push_back(static_cast<int16_t>(sample * 64 / 128));
  }
  return frames;
}

struct Round {
  std::vector<double> lags;
  int missed = 0;
};

// X taps apart, each followed by the search for the jump's onset after the
// output as it stood when the key went out.
void TapJumps(bench::XSession& x, DiskOutput& out, const std::vector<int16_t>& jump, int jumps,
              std::mt19937& random, Round& round) {
  std::size_t lead = 0;  // the sound's own first audible sample
  while (lead < jump.size() && std::abs(jump[lead]) < 8) ++lead;
  std::uniform_int_distribution<int> gap(300, 400);
  for (int i = 0; i < jumps; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
    out.Follow(out.Size() + 1, Clock::now() + std::chrono::milliseconds(100));
    const long from = out.Size() / kFrameBytes * kFrameBytes;
    const auto sent = x.Tap(XK_x);
    out.Follow(from + kRate * kFrameBytes / 4, sent + std::chrono::milliseconds(600));
    const std::vector<int16_t> heard = out.Read(from, kRate * kFrameBytes / 4);
    std::size_t onset = 0;
    while (onset * 2 + 1 < heard.size() && std::abs(heard[onset * 2]) < 8) ++onset;
    // It must be the jump: the next 512 frames as the sound has them.
    double error = 0, level = 0;
    for (std::size_t k = 0; k < 512 && lead + k < jump.size() && (onset + k) * 2 < heard.size();
         ++k) {
      error += std::abs(heard[(onset + k) * 2] - jump[lead + k]);
      level += std::abs(jump[lead + k]);
    }
    Clock::time_point at;
    if (level == 0 || error > 0.05 * level ||
        !out.HeardAt(from + static_cast<long>(onset) * kFrameBytes, at)) {
      ++round.missed;
      continue;
    }
    round.lags.push_back(bench::MsBetween(sent, at));
  }
}

bool Measure(bench::XSession& x, const std::vector<std::string>& args, const std::string& audio,
             const std::vector<int16_t>& jump, int jumps, std::mt19937& random, Round& round) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
  bench::Child child(args);
  if (child.NextReport() != 'P') return false;
  const Window window = x.WindowOf(child.pid(), 5000);
  if (!window) return false;
  x.Watch(window);
  DiskOutput out(audio);
  TapJumps(x, out, jump, jumps, random, round);
  const int status = child.Stop();
  std::remove(audio.c_str());
  return status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--game") == 0)
    return RunGame(fs::absolute(argv[2]), std::atoi(argv[3]) != 0,
                   argc > 4 ? std::atof(argv[4]) : 0);
  if (argc >= 3 && std::strcmp(argv[1], "--anchor") == 0) {
    bench::AnchorOptions options;
    options.sound = argv[2];
    options.chunkFrames = audio::kChunkFrames;
    return bench::RunAnchorLoop(options);
  }
  if (argc >= 3 && std::strcmp(argv[1], "--soak") == 0) {
    const fs::path gameFolder = bench::GameFolder(argc, argv, 3);
    const std::string audio =
        (fs::temp_directory_path() / ("vindrel-soak-" + std::to_string(getpid()) + ".raw"))
            .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    bench::Child child({"--game", gameFolder.string(), "1", argv[2]});
    const int status = child.Wait();
    std::printf("disk output: %.1f s\n",
                static_cast<double>(DiskOutput(audio).Size()) / kFrameBytes / kRate);
    std::remove(audio.c_str());
    return status;
  }

  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int jumps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 3);
  const std::vector<int16_t> jump = ExpectedJump(gameFolder);
  if (jump.empty()) {
    std::fprintf(stderr, "no jump sound in %s\n", gameFolder.c_str());
    return 2;
  }
  bench::XSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "no X display with the XTest and DAMAGE extensions (is DISPLAY set?)\n");
    return 2;
  }
  std::string name = kJumpSound;
  name[name.find('\\')] = '/';
  const std::string sound = (gameFolder / name).string();
  const std::string audio =
      (fs::temp_directory_path() / ("vindrel-sound-lag-" + std::to_string(getpid()) + ".raw"))
          .string();
  std::mt19937 random(5);
  std::vector<double> meanRatios, maxRatios;
  for (int r = 1; r <= rounds; ++r) {
    Round game, anchor;
    if (!Measure(x, {"--anchor", sound}, audio, jump, jumps, random, anchor) ||
        !Measure(x, {"--game", gameFolder.string(), "0"}, audio, jump, jumps, random, game) ||
        game.lags.empty() || anchor.lags.empty()) {
      std::fprintf(stderr, "round %d failed\n", r);
      return 1;
    }
    auto mean = [](const std::vector<double>& v) {
      double sum = 0;
      for (double d : v) sum += d;
      return sum / static_cast<double>(v.size());
    };
    const double gMean = mean(game.lags), aMean = mean(anchor.lags);
    const double gMax = *std::max_element(game.lags.begin(), game.lags.end());
    const double aMax = *std::max_element(anchor.lags.begin(), anchor.lags.end());
    std::printf(
        "round %d, %d-frame buffer: game mean %.1f ms max %.1f ms (%zu jumps, %d missed); anchor "
        "mean %.1f ms max %.1f ms (%zu, %d missed); ratio mean %.2f max %.2f\n",
        r, audio::kChunkFrames, gMean, gMax, game.lags.size(), game.missed, aMean, aMax,
        anchor.lags.size(), anchor.missed, gMean / aMean, gMax / aMax);
    std::fflush(stdout);
    meanRatios.push_back(gMean / aMean);
    maxRatios.push_back(gMax / aMax);
  }
  bench::PrintSpread("jump to sound mean, game / anchor", meanRatios, "x");
  bench::PrintSpread("jump to sound max, game / anchor", maxRatios, "x");
  return 0;
}
