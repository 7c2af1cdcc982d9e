// Full screen on the software renderer (HARD_TL 2): game frames a second and
// the cost of a frame (CPU time of all threads over the frames shown) with
// the 16-bit back buffer of BIT 0 and the 32-bit one of BIT 1, at 1x (the
// display switched to a 640 x 480 mode), over a 1920 x 1080 screen and over a
// 3840 x 2160 one (the desktop's own mode, the picture scaled by whole
// factors), each beside a straight SDL present of the same 640 x 480 picture
// to the same place on the same screen in the same round (the anchor). The
// game is in play, the figure running a square, its countdown kept full.
//
//   Xvfb :93 -screen 0 3840x2160x24 -nolisten tcp -noreset &
//   DISPLAY=:93 openbox &
//   DISPLAY=:93 build/bench/bench_full_screen [rounds] [seconds] [game folder]
//
// The screen must start at 3840 x 2160; the benchmark switches it with xrandr
// (adding the 640 x 480 and 1920 x 1080 modes at 60 Hz) and puts it back. A
// window manager is needed: SDL's desktop full screen goes through it.
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/message_pump.h"
#include "base/app_context.h"
#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/game_session.h"
#include "game/record.h"
#include "graphics/platform/render.h"
#include "screens/run_start.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kWarmUp = 1.0;  // seconds before the measured stretch

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a child measured: frames shown, over how long, at what CPU time.
struct Stretch {
  int frames = 0;
  double seconds = 0;
  double cpu = 0;
  double Fps() const { return frames / seconds; }
  double MsPerFrame() const { return 1000 * cpu / frames; }
};

// Counts the frames of `seconds` after the warm-up; `frame` shows one and
// says false when the program must end.
template <typename Frame>
Stretch Measure(double seconds, Frame frame) {
  const auto start = Clock::now();
  Stretch stretch;
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  while (elapsed() < kWarmUp)
    if (!frame()) return stretch;
  const double cpu = CpuSeconds();
  const auto from = Clock::now();
  while (elapsed() < kWarmUp + seconds) {
    if (!frame()) return stretch;
    ++stretch.frames;
  }
  stretch.seconds = std::chrono::duration<double>(Clock::now() - from).count();
  stretch.cpu = CpuSeconds() - cpu;
  return stretch;
}

void Write(const char* file, const Stretch& stretch) {
  std::ofstream(file) << stretch.frames << ' ' << stretch.seconds << ' ' << stretch.cpu << '\n';
}

// The game in play, full screen at `bits` (0: 16-bit, 1: 32-bit).
int RunGame(const fs::path& gameFolder, int bits, double seconds, const char* out) {
  bench::GameSession session(gameFolder, 2, "FullScreen=1\nBIT=" + std::to_string(bits) + "\n");
  if (!session.started()) return 2;
  record = 1000;  // past the guide: every play frame at 60 fps
  CGame& game = appContext.game;
  int frame = 0, lastTurn = 0;
  // The logo skipped, the title left at once.
  while (game.scene != ScenePlay && !appContext.quitRequested && frame < 600) {
    if (PumpMessage()) continue;
    appContext.input->SetWindowActive(true);
    if (++frame % 30 == 0) bench::Tap(Key::Z);
    if (game.Frame() != 0) return 1;
  }
  if (game.scene != ScenePlay) return 1;
  const Stretch stretch = Measure(seconds, [&] {
    while (PumpMessage()) {
    }
    appContext.input->SetWindowActive(true);
    bench::KeepRunGoing(currentRun);
    if (currentRun.playFrames % 75 == 0 && currentRun.playFrames != lastTurn) {
      lastTurn = currentRun.playFrames;
      bench::Tap(Key::Z);
    }
    return !appContext.quitRequested && game.Frame() == 0 && game.scene == ScenePlay;
  });
  if (stretch.frames == 0) return 1;
  Write(out, stretch);
  return 0;
}

// The anchor: a 640 x 480 streaming texture put where the game puts its
// picture (whole factors, centred) and presented, on the game's 60 Hz
// schedule; full screen as the game enters it.
int RunAnchor(double seconds, const char* out) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* window = SDL_CreateWindow("Vindrel anchor", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
  if (!window) return 2;
  SDL_DisplayMode mode{SDL_PIXELFORMAT_RGB888, kWidth, kHeight, 60, nullptr};
  SDL_DisplayMode found{};
  const bool switched = SDL_GetClosestDisplayMode(0, &mode, &found) && found.w == kWidth &&
                        found.h == kHeight && SDL_SetWindowDisplayMode(window, &found) == 0 &&
                        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
  if (!switched) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (!picture) return 2;
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[static_cast<size_t>(y) * kWidth + x] =
          static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8;
  SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
  const auto start = std::chrono::floor<std::chrono::milliseconds>(Clock::now());
  long frame = 0;
  const Stretch stretch = Measure(seconds, [&] {
    ++frame;
    std::this_thread::sleep_until(
        start + std::chrono::milliseconds(static_cast<long>(frame * 1000.0 / 60)));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const render::Placement place =
        render::PlacePicture(kWidth, kHeight, w, h, render::Look::Whole);
    const SDL_Rect to{place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, &to);
    SDL_RenderPresent(renderer);
    return true;
  });
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (stretch.frames == 0) return 1;
  Write(out, stretch);
  return 0;
}

std::string Shell(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

// The screen's one output, as xrandr names it.
std::string Output() {
  const std::string text = Shell("xrandr");
  const std::size_t connected = text.find(" connected");
  if (connected == std::string::npos) return "";
  const std::size_t line = text.rfind('\n', connected);
  return text.substr(line == std::string::npos ? 0 : line + 1,
                     connected - (line == std::string::npos ? 0 : line + 1));
}

// A mode of exactly 60 Hz, as tests/e2e/x11.py makes them.
std::string ModeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h) + "_60"; }
void AddMode(const std::string& output, int w, int h) {
  const int hTotal = w + 160, vTotal = h + 45;
  char command[512];
  std::snprintf(command, sizeof command,
                "xrandr --newmode %s %.6f %d %d %d %d %d %d %d %d -hsync -vsync 2>/dev/null; "
                "xrandr --addmode %s %s",
                ModeName(w, h).c_str(), hTotal * vTotal * 60 / 1e6, w, w + 16, w + 112, hTotal, h,
                h + 10, h + 12, vTotal, output.c_str(), ModeName(w, h).c_str());
  Shell(command);
}

struct Screen {
  const char* name;
  int width, height;  // the desktop's mode
  bool pictureMode;   // the display offers 640 x 480 at 60 Hz: the game switches to it
};

constexpr Screen kScreens[] = {
    {"1x (640x480 mode)", 3840, 2160, true},
    {"1920x1080", 1920, 1080, false},
    {"3840x2160", 3840, 2160, false},
};

void UseScreen(const std::string& output, const Screen& screen) {
  Shell("xrandr --output " + output + " --mode " +
        (screen.width == 3840 ? std::string("3840x2160") : ModeName(screen.width, screen.height)));
  if (screen.pictureMode) {
    AddMode(output, kWidth, kHeight);
  } else {
    Shell("xrandr --delmode " + output + " " + ModeName(kWidth, kHeight) + " 2>/dev/null");
  }
}

// One child run; its stretch, or frames 0 when it failed.
Stretch Run(const std::vector<std::string>& args, const fs::path& out) {
  std::vector<std::string> all = args;
  all.push_back(out.string());
  bench::Child child(all);
  Stretch stretch;
  if (child.Wait() != 0) return stretch;
  std::ifstream(out) >> stretch.frames >> stretch.seconds >> stretch.cpu;
  return stretch;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "--game") == 0)
    return RunGame(fs::absolute(argv[2]), std::atoi(argv[3]), std::atof(argv[4]), argv[5]);
  if (argc >= 4 && std::strcmp(argv[1], "--anchor") == 0)
    return RunAnchor(std::atof(argv[2]), argv[3]);

  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
  const fs::path gameFolder = bench::GameFolder(argc, argv, 3);
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "no game folder at %s\n", gameFolder.c_str());
    return 2;
  }
  const std::string output = Output();
  if (output.empty() || Shell("xrandr").find("current 3840 x 2160") == std::string::npos) {
    std::fprintf(stderr, "needs an X screen of 3840 x 2160 with xrandr (see the top of %s)\n",
                 __FILE__);
    return 2;
  }
  AddMode(output, 1920, 1080);
  TempFolder scratch;
  const fs::path out = scratch.Path() / "stretch";
  // [screen][0 anchor, 1 BIT 0, 2 BIT 1]
  std::vector<double> fps[3][3], cost[3][3], ratio[3][3];
  const char* kinds[] = {"straight SDL", "game 16-bit", "game 32-bit"};
  for (int r = 1; r <= rounds; ++r) {
    for (int s = 0; s < 3; ++s) {
      UseScreen(output, kScreens[s]);
      const std::string time = std::to_string(seconds);
      const Stretch anchor = Run({"--anchor", time}, out);
      if (anchor.frames == 0) {
        std::fprintf(stderr, "%s: the anchor did not run\n", kScreens[s].name);
        return 1;
      }
      fps[s][0].push_back(anchor.Fps());
      cost[s][0].push_back(anchor.MsPerFrame());
      for (int bits = 0; bits < 2; ++bits) {
        const Stretch game = Run({"--game", gameFolder.string(), std::to_string(bits), time}, out);
        if (game.frames == 0) {
          std::fprintf(stderr, "%s, BIT %d: the game did not play\n", kScreens[s].name, bits);
          return 1;
        }
        fps[s][1 + bits].push_back(game.Fps());
        cost[s][1 + bits].push_back(game.MsPerFrame());
        ratio[s][1 + bits].push_back(game.MsPerFrame() / anchor.MsPerFrame());
        std::printf(
            "round %d, %-18s %s: %6.2f fps, %6.3f ms CPU a frame (%.2f x the anchor's "
            "%.3f ms at %.2f fps)\n",
            r, kScreens[s].name, kinds[1 + bits], game.Fps(), game.MsPerFrame(),
            game.MsPerFrame() / anchor.MsPerFrame(), anchor.MsPerFrame(), anchor.Fps());
        std::fflush(stdout);
      }
    }
  }
  UseScreen(output, kScreens[2]);
  for (int s = 0; s < 3; ++s) {
    for (int k = 0; k < 3; ++k) {
      const std::string what = std::string(kScreens[s].name) + ", " + kinds[k];
      bench::PrintSpread((what + ", fps").c_str(), fps[s][k], "");
      bench::PrintSpread((what + ", ms CPU/frame").c_str(), cost[s][k], "");
      if (k > 0) bench::PrintSpread((what + ", cost / anchor").c_str(), ratio[s][k], "x");
    }
  }
  return 0;
}
