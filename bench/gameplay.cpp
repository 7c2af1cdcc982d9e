// The cost of one play update and one play draw for fields of 0 to 3750 trail
// dots, and of two and four times the largest, on the software renderer
// off-screen and on the default renderer in a real window (when DISPLAY names
// an X server, e.g. Xvfb), each beside the same frame drawn straight through
// SDL: the very vertices, textures and blend modes the game handed SDL,
// replayed on the same renderer and target. At the end it prints the game's
// draw and update against the straight draw of the same field, repetition by
// repetition, as min / median / max.
//
//   Xvfb :93 -screen 0 1280x1024x24 -nolisten tcp -noreset &
//   DISPLAY=:93 VINDREL_GAME_DIR=build/game build/bench/bench_gameplay
//
// Every timed draw, the game's and the straight one, ends with a flush and a
// one-pixel read-back, so an asynchronous renderer pays for the finished
// picture on both sides.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "base/platform/window.h"
#include "bench/crowded_field.h"
#include "game/objects.h"
#include "game/play_rules.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "graphics/platform/render_device.h"
#include "input/direct_input.h"
#include "screens/field_draw.h"
#include "screens/run_start.h"
#include "sound/direct_sound.h"
#include "tests/support/fake_frame_timing.h"
#include "tests/support/script_joystick.h"

namespace {

constexpr int kFieldSizes[] = {
    0, 500, 1000, 2000, bench::kLargestField, 2 * bench::kLargestField, 4 * bench::kLargestField};

// What the game hands SDL in one frame, in order.
struct SdlCall {
  enum Kind { Clear, Geometry, Points } kind;
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Color colour{};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<SDL_Point> points;
};

// While set, the game's SDL calls are written down here before SDL runs them.
std::vector<SdlCall>* recording = nullptr;

// SDL's own function of that name, found once.
template <typename Fn>
Fn* RealSdl(const char* name) {
  return reinterpret_cast<Fn*>(dlsym(RTLD_NEXT, name));
}

SDL_Color DrawColour(SDL_Renderer* renderer) {
  SDL_Color c;
  SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace

// The three SDL drawing calls the play draw makes, seen on the way to SDL.
extern "C" {
int SDL_RenderClear(SDL_Renderer* renderer) {
  if (recording)
    recording->push_back({SdlCall::Clear, nullptr, {}, DrawColour(renderer), {}, {}, {}});
  static auto* real = RealSdl<int(SDL_Renderer*)>("SDL_RenderClear");
  return real(renderer);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int numVertices, const int* indices, int numIndices) {
  if (recording) {
    SdlCall call{SdlCall::Geometry, texture, SDL_BLENDMODE_NONE, {}, {}, {}, {}};
    if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
    call.vertices.assign(vertices, vertices + numVertices);
    if (indices) call.indices.assign(indices, indices + numIndices);
    recording->push_back(std::move(call));
  }
  static auto* real =
      RealSdl<int(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
          "SDL_RenderGeometry");
  return real(renderer, texture, vertices, numVertices, indices, numIndices);
}

int SDL_RenderDrawPoints(SDL_Renderer* renderer, const SDL_Point* points, int count) {
  if (recording) {
    SdlCall call{SdlCall::Points, nullptr, SDL_BLENDMODE_NONE, DrawColour(renderer), {}, {}, {}};
    SDL_GetRenderDrawBlendMode(renderer, &call.blend);
    call.points.assign(points, points + count);
    recording->push_back(std::move(call));
  }
  static auto* real = RealSdl<int(SDL_Renderer*, const SDL_Point*, int)>("SDL_RenderDrawPoints");
  return real(renderer, points, count);
}
}

namespace {

std::string GameFolder() {
  const char* dir = std::getenv("VINDREL_GAME_DIR");
  return std::filesystem::absolute(dir ? dir : "build/game").string() + "/";
}

// The game's objects other than graphics, shared by every renderer.
struct Game {
  FakeFrameTiming clock;
  CApprication app{clock};
  CDirectInput input{std::make_unique<ScriptJoystick>()};
  CDirectSound sound;  // never opened: effects stay silent

  Game() {
    appContext.app = &app;
    appContext.input = &input;
    appContext.sound = &sound;
    app.SeedRandom(151);
    std::srand(1);
    StartRun(appContext.game);
    record = 3600;  // no tutorial
    currentRun.level = 130;
  }
};

Game& TheGame() {
  static Game* game = new Game;
  return *game;
}

void Restore(const std::vector<CBlock>& field) {
  currentRun.blocks = field;
  currentRun.player.x = 320;
  currentRun.player.y = 240;
  appContext.game.scene = ScenePlay;
  currentRun.playFrames = 3001;  // no spawn falls due
  currentRun.timer = 1440;
}

// A graphics object with the game's textures, on one renderer.
struct Rig {
  CDirectGraphics graphics;
  platform::Window* window = nullptr;
  bool ready = false;

  explicit Rig(bool onWindow) {
    TheGame();
    GraphicsConfig config;
    config.HARD_TL = onWindow ? 0 : 2;
    if (onWindow) {
      window = platform::CreateMainWindow("bench", config.Width, config.Height, false);
      if (!window || graphics.Initialize(config, window) != 0) return;
    } else if (graphics.InitializeOffscreen(config) != 0) {
      return;
    }
    graphics.imageFolder = GameFolder();
    for (const char* name : {kFontImage, kLightImage, kCharaImage}) graphics.LoadTexture(name);
    ready = true;
  }

  render::Device* Device() const { return graphics.GetTexture(kCharaImage)->device; }
  SDL_Renderer* Renderer() const { return Device()->drawing; }

  void Use() {
    appContext.graphics = &graphics;
    lastTexture = nullptr;
  }

  // Waits for the picture in SDL's back buffer, ready to present: the own
  // drawer's pixels handed over, SDL's queue flushed, then one pixel read back.
  void Finish() const {
    render::Flush(Device());
    const SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel;
    SDL_RenderReadPixels(Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
};

Rig& Software() {
  static Rig* rig = new Rig(false);
  return *rig;
}

Rig& Window() {
  static Rig* rig = new Rig(true);
  return *rig;
}

// What the frame hands SDL when SDL draws all of it, the own drawer left out.
std::vector<SdlCall> RecordDraw(Rig& rig) {
  render::SetOwnDrawing(rig.Device(), false);
  std::vector<SdlCall> calls;
  recording = &calls;
  appContext.graphics->SetRenderStates();
  DrawPlay(appContext.game);
  rig.Finish();
  recording = nullptr;
  return calls;
}

// The recorded frame drawn as plain SDL code would: each call's own blend
// mode and colour set just before it.
void Replay(SDL_Renderer* renderer, const std::vector<SdlCall>& calls) {
  for (const SdlCall& call : calls) {
    switch (call.kind) {
      case SdlCall::Clear:
        SDL_SetRenderDrawColor(renderer, call.colour.r, call.colour.g, call.colour.b,
                               call.colour.a);
        SDL_RenderClear(renderer);
        break;
      case SdlCall::Geometry:
        if (call.texture) SDL_SetTextureBlendMode(call.texture, call.blend);
        SDL_RenderGeometry(renderer, call.texture, call.vertices.data(),
                           static_cast<int>(call.vertices.size()),
                           call.indices.empty() ? nullptr : call.indices.data(),
                           static_cast<int>(call.indices.size()));
        break;
      case SdlCall::Points:
        SDL_SetRenderDrawBlendMode(renderer, call.blend);
        SDL_SetRenderDrawColor(renderer, call.colour.r, call.colour.g, call.colour.b,
                               call.colour.a);
        SDL_RenderDrawPoints(renderer, call.points.data(), static_cast<int>(call.points.size()));
        break;
    }
  }
}

void CountCalls(benchmark::State& state, const Rig& rig, const std::vector<SdlCall>& calls) {
  int quads = 0;
  for (const SdlCall& call : calls) quads += call.kind == SdlCall::Geometry;
  state.counters["sprites"] = quads;
  state.counters["sdl_calls"] = static_cast<double>(calls.size());
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(rig.Renderer(), &info) == 0) state.SetLabel(info.name);
}

void BM_PlayUpdate(benchmark::State& state) {
  Software().Use();
  const std::vector<CBlock> field = bench::MakeField(static_cast<int>(state.range(0)));
  bool died = false;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(field);
    state.ResumeTiming();
    const PlayOutcome outcome = UpdatePlay(currentRun, PlayInput{.windowActive = true});
    benchmark::DoNotOptimize(currentRun.blocks.data());
    died = died || outcome.end != RunEnd::None;
  }
  if (died) state.SkipWithError("the figure died in the field");
  state.counters["blocks"] = static_cast<double>(field.size());
}

// The draw the frame driver makes, after showing that the own drawer (where
// the renderer has one) leaves exactly SDL's pixels. A draw moves the stars
// and the generators on, so both start from the same ones.
void PlayDraw(benchmark::State& state, Rig& rig) {
  if (!rig.ready) return state.SkipWithError("no renderer");
  rig.Use();
  Restore(bench::MakeField(static_cast<int>(state.range(0))));
  CGame& game = appContext.game;
  const std::vector<int> starX = currentRun.starX;
  const std::vector<int> starY = currentRun.starY;
  const uint32_t draws = appContext.app->randState;
  std::srand(1);  // a star that falls off the field takes a new place from it
  CountCalls(state, rig, RecordDraw(rig));
  const std::vector<uint32_t> sdl = rig.graphics.ReadPixels();
  currentRun.starX = starX;
  currentRun.starY = starY;
  appContext.app->randState = draws;
  std::srand(1);
  render::SetOwnDrawing(rig.Device(), true);
  rig.Use();
  appContext.graphics->SetRenderStates();
  DrawPlay(game);
  if (rig.graphics.ReadPixels() != sdl)
    return state.SkipWithError("the own drawer drew other pixels");
  for (auto _ : state) {
    appContext.graphics->SetRenderStates();
    DrawPlay(appContext.game);
    rig.Finish();
  }
}

// The straight draw replays a frame the game drew, after showing that the
// replay leaves exactly the game's pixels.
void StraightDraw(benchmark::State& state, Rig& rig) {
  if (!rig.ready) return state.SkipWithError("no renderer");
  rig.Use();
  Restore(bench::MakeField(static_cast<int>(state.range(0))));
  const std::vector<SdlCall> calls = RecordDraw(rig);
  const std::vector<uint32_t> game = rig.graphics.ReadPixels();
  rig.Use();  // the replay binds behind the graphics object's back
  Replay(rig.Renderer(), calls);
  if (rig.graphics.ReadPixels() != game) return state.SkipWithError("the replay drew other pixels");
  CountCalls(state, rig, calls);
  for (auto _ : state) {
    Replay(rig.Renderer(), calls);
    rig.Finish();
  }
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
  auto* bench = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
  for (int dots : kFieldSizes) bench->Arg(dots);
}

// The console table as usual, and every repetition's time kept by name, for
// the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The table shows the aggregates of repeated benchmarks only, the summary
  // needs every repetition: so it must be given them all (which
  // --benchmark_report_aggregates_only would prevent).
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) failed_.insert(run.run_name.str() + ": " + run.error_message);
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.str()].push_back(run.GetAdjustedRealTime());
      if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // Repetition k of `name` over repetition k of `anchor`, for each k both ran.
  std::vector<double> Ratios(const std::string& name, const std::string& anchor) const {
    std::vector<double> ratios;
    const auto a = times_.find(name);
    const auto b = times_.find(anchor);
    if (a == times_.end() || b == times_.end()) return ratios;
    for (std::size_t k = 0; k < a->second.size() && k < b->second.size(); ++k)
      ratios.push_back(a->second[k] / b->second[k]);
    return ratios;
  }

  // Each benchmark that could not run, with why: its figures, and every
  // ratio taken against it, are missing.
  const std::set<std::string>& Failed() const { return failed_; }

  std::vector<double> Times(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? std::vector<double>{} : found->second;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
  std::set<std::string> failed_;
};

// "min / median / max" of the values, or "-" when there are none.
std::string Spread(std::vector<double> values, double scale, const char* format) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  const double median = values.size() % 2
                            ? values[values.size() / 2]
                            : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
  char text[96];
  std::snprintf(text, sizeof text, (std::string(format) + " / " + format + " / " + format).c_str(),
                values.front() * scale, median * scale, values.back() * scale);
  return text;
}

void PrintRatios(const RatioReporter& reporter, const char* renderer) {
  const std::string draw = std::string("BM_PlayDraw_") + renderer + "/";
  const std::string straight = std::string("BM_SdlDraw_") + renderer + "/";
  if (std::none_of(std::begin(kFieldSizes), std::end(kFieldSizes), [&](int dots) {
        return !reporter.Times(straight + std::to_string(dots)).empty();
      }))
    return;
  std::printf("\n%s renderer, min / median / max over the repetitions:\n", renderer);
  std::printf("%6s  %-26s %-26s %-24s %s\n", "dots", "draw / straight SDL", "update / straight SDL",
              "draw, % of a 60 Hz frame", "update, ms");
  for (int dots : kFieldSizes) {
    const std::string n = std::to_string(dots);
    const std::vector<double> updates = reporter.Times("BM_PlayUpdate/" + n);
    const bool software = std::string(renderer) == "Software";
    std::printf("%6d  %-26s %-26s %-24s %s\n", dots,
                Spread(reporter.Ratios(draw + n, straight + n), 1, "%.3f").c_str(),
                software
                    ? Spread(reporter.Ratios("BM_PlayUpdate/" + n, straight + n), 1, "%.4f").c_str()
                    : "",
                Spread(reporter.Times(draw + n), 100.0 / 16666.7, "%.1f").c_str(),
                software ? Spread(updates, 0.001, "%.4f").c_str() : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Repetitions spread over the whole run by default, so that min, median and
  // max mean something on a shared machine; options given still win.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {repetitions.data(), interleave.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Register("BM_PlayUpdate", BM_PlayUpdate);
  Register("BM_PlayDraw_Software", [](benchmark::State& s) { PlayDraw(s, Software()); });
  Register("BM_SdlDraw_Software", [](benchmark::State& s) { StraightDraw(s, Software()); });
  const char* display = std::getenv("DISPLAY");
  const bool window = display && *display;
  if (window) {
    Register("BM_PlayDraw_Window", [](benchmark::State& s) { PlayDraw(s, Window()); });
    Register("BM_SdlDraw_Window", [](benchmark::State& s) { StraightDraw(s, Window()); });
  } else {
    std::fprintf(stderr, "DISPLAY is not set: the window renderer is left out\n");
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, "Software");
  if (window) PrintRatios(reporter, "Window");
  benchmark::Shutdown();
  for (const std::string& failed : reporter.Failed())
    std::fprintf(stderr, "failed: %s\n", failed.c_str());
  return reporter.Failed().empty() ? 0 : 1;
}
