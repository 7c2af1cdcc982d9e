// The cost of one play update and one play draw on the software renderer for
// the heaviest field a long run builds, beside the same quads drawn straight
// through SDL, to show what the game's own drawing path adds.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "app/application.h"
#include "game/field_draw.h"
#include "game/objects.h"
#include "game/play_rules.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "screens/record.h"
#include "sound/direct_sound.h"

namespace {

constexpr int kTrailDots = 3750;
constexpr int kGreyBalls = 180;
constexpr int kGreenBalls = 4;
constexpr int kOrangeBalls = 3;

class StillClock : public platform::FrameTiming {
 public:
  uint32_t NowMs() override { return now; }
  void SignalEvent() override {}
  void ResetEvent() override {}
  void WaitEvent(uint32_t ms) override { now += ms; }
  uint32_t now = 0;
};

class NoJoystick : public platform::Joystick {
 public:
  bool QueryCaps() override { return false; }
  bool QueryButtons(uint32_t&) override { return false; }
};

std::string GameFolder() {
  const char* dir = std::getenv("VINDREL_GAME_DIR");
  return std::filesystem::absolute(dir ? dir : "build/game").string() + "/";
}

// The game set up off-screen, with a field as full as a long run makes it:
// the figure in a clear band across the middle, dots and balls everywhere else.
struct HeavyField {
  StillClock clock;
  CApprication app{clock};
  CDirectGraphics graphics;
  CDirectInput input{std::make_unique<NoJoystick>()};
  CDirectSound sound;
  std::vector<CBlock> field;

  HeavyField() {
    GraphicsConfig config;
    config.HARD_TL = 2;
    if (graphics.InitializeOffscreen(config) != 0) std::abort();
    graphics.imageFolder = GameFolder();
    for (const char* name : {"data\\font.dds", "data\\light.dds", "data\\chara.dds"})
      graphics.LoadTexture(name);
    appContext.app = &app;
    appContext.graphics = &graphics;
    appContext.input = &input;
    appContext.sound = &sound;  // never opened: effects stay silent

    CGame& game = appContext.game;
    app.SeedRandom(151);
    std::srand(1);
    game.timer = 999;
    StartRun(game);
    record = 3600;  // no tutorial
    game.level = 130;
    game.timer = 1440;
    game.playFrames = 3001;  // no spawn falls due
    for (int i = 0; i < kTrailDots; ++i) {
      const int x = (i * 37) % 634;
      int y = (i * 53) % 464;
      if (y > 200 && y < 290) y -= 100;
      AddBlock(x, y, Trail);
      blockList.back().state = Active;
      blockList.back().life = 600;
    }
    for (int i = 0; i < kGreyBalls + kGreenBalls + kOrangeBalls; ++i) {
      const int kind = i < kGreyBalls ? Grey : i < kGreyBalls + kGreenBalls ? Green : Orange;
      AddBlock((i * 97) % 620, (i * 61) % 180, kind);
      blockList.back().state = Active;
    }
    field = blockList;
  }
  ~HeavyField() {
    appContext.app = nullptr;
    appContext.graphics = nullptr;
    appContext.input = nullptr;
    appContext.sound = nullptr;
  }

  void Restore() {
    blockList = field;
    player.x = 320;
    player.y = 240;
    appContext.game.scene = ScenePlay;
    appContext.game.playFrames = 3001;
    appContext.game.timer = 1440;
  }
};

HeavyField& Field() {
  static HeavyField* field = new HeavyField;
  return *field;
}

void BM_PlayUpdate(benchmark::State& state) {
  HeavyField& f = Field();
  for (auto _ : state) {
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
    UpdatePlay(appContext.game);
    benchmark::DoNotOptimize(blockList.data());
  }
  if (appContext.game.scene != ScenePlay) state.SkipWithError("the figure died in the field");
  state.counters["blocks"] = static_cast<double>(f.field.size());
}
BENCHMARK(BM_PlayUpdate)->Unit(benchmark::kMicrosecond);

void BM_PlayDraw(benchmark::State& state) {
  HeavyField& f = Field();
  f.Restore();
  for (auto _ : state) {
    DrawPlay(appContext.game);
    benchmark::DoNotOptimize(appContext.game.starY.data());
  }
  state.counters["sprites"] =
      static_cast<double>(2 * f.field.size() + kGreenBalls + kOrangeBalls + 2);
}
BENCHMARK(BM_PlayDraw)->Unit(benchmark::kMicrosecond);

// The same sprites (bodies, glows, halos, stars, gauge) as textured quads
// straight through SDL_RenderGeometry on a software renderer of our own.
void BM_SameQuadsThroughSdl(benchmark::State& state) {
  HeavyField& f = Field();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  std::vector<uint32_t> texels(64 * 64, 0xFFFFFFFF);
  SDL_UpdateTexture(texture, nullptr, texels.data(), 64 * 4);
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  const auto quad = [&](int x, int y, int size, float u0, float u1, float v1, SDL_Color colour,
                        SDL_BlendMode blend) {
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = l + static_cast<float>(size), b = t + static_cast<float>(size);
    const SDL_Vertex v[4] = {{{l, t}, colour, {u0, 0}},
                             {{r, t}, colour, {u1, 0}},
                             {{r, b}, colour, {u1, v1}},
                             {{l, b}, colour, {u0, v1}}};
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
  };
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < appContext.game.starX.size(); ++i) {
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i), static_cast<Uint8>(5 * i), 255, 255);
      SDL_RenderDrawPoint(renderer, appContext.game.starX[i], appContext.game.starY[i]);
    }
    for (const CBlock& block : f.field) {
      quad(block.x, block.y, 16, 0.0f, 0.5f, 0.5f, {0, 128, 255, 255}, SDL_BLENDMODE_BLEND);
      quad(block.x, block.y, 16, 0.5f, 1.0f, 0.5f, {96, 96, 96, 255}, SDL_BLENDMODE_ADD);
      if (block.kind == Green || block.kind == Orange) {
        quad(block.x - 8, block.y - 8, 32, 0.0f, 1.0f, 1.0f, {200, 200, 200, 255},
             SDL_BLENDMODE_ADD);
      }
    }
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(surface->pixels);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SameQuadsThroughSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
