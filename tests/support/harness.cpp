#include "tests/support/harness.h"

#include <cstdlib>
#include <stdexcept>

#include "app/process_state.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "replay/state_digest.h"
#include "screens/run_start.h"
#include "sound/direct_sound.h"
#include "tests/support/test_env.h"

namespace harness {

namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);

}  // namespace

std::vector<int> SquareLoopTurns(int from, int until) {
  std::vector<int> turns;
  for (int t = 75; t < until; t += 75) turns.push_back(from + t);
  return turns;
}

uint64_t StateDigest() { return replay::FullStateDigest(currentRun); }

Harness::Harness(Options options) : game(appContext.game), keysDown_(kKeyCount, false) {
  ResetProcessState();
  record = options.record;
  previousDir_ = std::filesystem::current_path();

  app = new CApprication(timing);
  // The stars follow the standard generator, which the application object
  // seeds from the calendar: fix it so a run repeats exactly.
  std::srand(options.starSeed);

  GraphicsConfig config;
  config.HARD_TL = 2;
  config.FullScreen = options.sixteenBits ? 1 : 0;
  graphics = new CDirectGraphics();
  if (const int result = graphics->InitializeOffscreen(config); result != 0) {
    throw std::runtime_error("off-screen graphics failed: " + std::to_string(result));
  }
  appContext.config = config;
  const std::string images = options.imageFolder.empty()
                                 ? std::filesystem::absolute(GameDir()).string()
                                 : options.imageFolder;
  graphics->imageFolder = images + "/";
  for (const char* name : {kFontImage, kLightImage, kCharaImage}) {
    graphics->LoadTexture(name);
  }

  if (options.systemPads) {
    input = new CDirectInput();
  } else {
    auto stick = std::make_unique<ScriptJoystick>();
    stick->present = options.joystick;
    joystick = stick.get();
    input = new CDirectInput(std::move(stick));
  }
  input->Initialize();
  // A scripted game must show any read of the input past its PlayInput.
  input->AbortOnLeaks();

  sound = new CDirectSound();
  sound->Initialize();

  appContext.app = app;
  appContext.graphics = graphics;
  appContext.input = input;
  appContext.sound = sound;

  // A working folder of its own, with the game's sounds under data/, so the
  // record a game over saves lands there and not in the built game. Made
  // last, so a set-up that throws leaves no folder behind.
  workDir_.emplace();
  std::filesystem::create_directory_symlink(std::filesystem::absolute(GameDir()) / "data",
                                            workDir_->Path() / "data");
  std::filesystem::current_path(workDir_->Path());
  // As the game's set-up leaves it, without the music and the record file.
  game.StartClockAndSeed();
  game.scene = SceneTitle;
}

Harness::~Harness() {
  std::filesystem::current_path(previousDir_);
  appContext.input = nullptr;
  appContext.sound = nullptr;
  appContext.graphics = nullptr;
  appContext.app = nullptr;
  delete input;
  delete sound;
  delete graphics;
  delete app;
  ResetProcessState();
}

void Harness::Hold(Key key, int from, int to) { script_.push_back({key, from, to}); }

void Harness::SquareLoop(int from, int until) {
  for (int t : SquareLoopTurns(from, until)) Hold(Key::Z, t, t + 1);
}

int Harness::Frame() {
  for (int k = 0; k < kKeyCount; ++k) {
    bool down = false;
    for (const Held& held : script_) {
      if (static_cast<int>(held.key) == k && held.from <= frame_ && frame_ < held.to) down = true;
    }
    if (down != keysDown_[k]) {
      input->KeyEvent(static_cast<Key>(k), down);
      keysDown_[k] = down;
    }
  }
  ++frame_;
  return game.Frame();
}

void Harness::StartPlay() {
  game.scene = SceneStart;
  Frame();
}

void Harness::RunWhilePlaying(int limit) {
  for (int i = 0; i < limit && game.scene == ScenePlay; ++i) Frame();
}

bool Harness::Played(const char* name) const {
  const int slot = sound->FindSlot(name);
  return slot >= 0 && sound->slots[slot].requestedThisFrame;
}

uint32_t Harness::Pixel(int x, int y) const {
  const std::vector<uint32_t> pixels = graphics->ReadPixels();
  return pixels.at(static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x));
}

}  // namespace harness
