#include "app/entry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_context.h"
#include "app/application.h"
#include "app/config.h"
#include "app/platform/frame_timing.h"
#include "app/platform/instance_lock.h"
#include "app/platform/window.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "replay/session.h"
#include "screens/title.h"
#include "sound/direct_sound.h"
#include "sound/vox_ogg.h"

namespace {

// Fixed, and the same in every copy of the program.
constexpr const char* kInstanceLockName = "vindrel-single-instance";

// `reason`, the platform's own words, goes to stderr only: the box keeps the
// game's fixed text.
[[noreturn]] void FailStartup(const char* text, const char* caption, platform::Window* owner,
                              const std::string& reason = "") {
  platform::ShowMessageBox(owner, text, caption);
  if (!reason.empty()) std::fprintf(stderr, "(%s)\n", reason.c_str());
  appContext.quitRequested = true;
  std::exit(-1);
}

// After the display mode was changed, a failure puts it back before leaving.
[[noreturn]] void FailAfterGraphics(const char* text, const char* caption) {
  platform::ShowMessageBox(appContext.mainWindow, text, caption);
  appContext.quitRequested = true;
  delete appContext.graphics;
  appContext.graphics = nullptr;
  std::exit(-1);
}

constexpr const char* kNoRuntimeText = "DirectGraphicsの初期化に失敗ｏ(≧▽≦)Ｏ!!";

void FailGraphics(int result) {
  switch (result) {
    case NoRuntime:
      FailStartup(kNoRuntimeText, "警告", appContext.mainWindow);
    case NoDevice:
      FailStartup("[ﾟдﾟ]<デバイスの初期化に失敗", "[ﾟдﾟ]＜", appContext.mainWindow);
    case NoSpriteDrawer:
      FailStartup("DirectSpriteの初期化に失敗(*ﾟДﾟ)∂", "警告", appContext.mainWindow);
    case RefreshRateRefused:
      FailStartup("リフレッシュレート変更に失敗しました(´Д｀)", "警告", appContext.mainWindow);
    default:
      FailStartup("DirectGraphics関連の不明なエラー（・∀・）", "警告", appContext.mainWindow);
  }
}

void Dispatch(const platform::Event& event) {
  switch (event.kind) {
    case platform::EventKind::Quit:
      appContext.quitRequested = true;
      break;
    case platform::EventKind::FocusGained:
    case platform::EventKind::FocusLost:
      if (appContext.input) {
        appContext.input->SetWindowActive(event.kind == platform::EventKind::FocusGained);
        if (event.kind == platform::EventKind::FocusLost)
          replay::session.FocusLost(appContext.game);
      }
      break;
    case platform::EventKind::KeyDown:
    case platform::EventKind::KeyUp:
      if (appContext.input && event.key != Key::Count) {
        appContext.input->KeyEvent(event.key, event.kind == platform::EventKind::KeyDown);
      }
      break;
    case platform::EventKind::Other:
      break;
  }
}

}  // namespace

void StartUp(const std::string& imageFolder) {
  const Config config = ReadConfig(ConfigPath());
  appContext.config = config.graphics;
  appContext.game.showFps = config.FPS;
  appContext.game.pauseOnFocusLoss = config.PauseOnFocusLoss;

  const GraphicsConfig& display = appContext.config;
  // Without a video system there is no display device either.
  if (!platform::OpenVideo()) FailStartup(kNoRuntimeText, "警告", nullptr, platform::VideoError());
  appContext.mainWindow =
      platform::CreateMainWindow("Vindrel", display.Width, display.Height, display.FullScreen != 0);
  if (!appContext.mainWindow) {
    // Not in the original start-up, which had no path for this: a size the
    // display cannot give ends with a message instead of a crash.
    const std::string text = "ウィンドウを作成できません (" + std::to_string(display.Width) +
                             " x " + std::to_string(display.Height) + ")";
    FailStartup(text.c_str(), "警告", nullptr);
  }

  static std::unique_ptr<platform::FrameTiming> timing = platform::CreateSystemFrameTiming();
  appContext.app = new CApprication(*timing);

  platform::InstanceLock::Result lockResult;
  appContext.app->instanceMutex = platform::InstanceLock::Acquire(kInstanceLockName, lockResult);
  if (lockResult == platform::InstanceLock::Result::HeldElsewhere) {
    FailStartup("[ﾟдﾟ]二重起動無理[ﾟдﾟ]", "Vindrel", nullptr);
  }

  appContext.graphics = new CDirectGraphics();
  if (!imageFolder.empty()) appContext.graphics->imageFolder = imageFolder;
  const int graphicsResult =
      appContext.graphics->Initialize(appContext.config, appContext.mainWindow);
  if (graphicsResult != Ok) FailGraphics(graphicsResult);

  appContext.input = new CDirectInput();
  appContext.sound = new CDirectSound();
  voxOgg.CreatePlayer();
  appContext.input->Initialize();
  if (appContext.sound->Initialize() != 0)
    FailAfterGraphics("DirectSound関連の不明なエラー", "警告");

  appContext.game.Init();

  appContext.sound->effectsMuted = config.SOUND != 1;
  voxOgg.musicOff = config.BGM != 1;
  if (display.FullScreen != 0) platform::ShowCursor(false);
  if (!appContext.savedInputContext) appContext.savedInputContext = platform::DetachInputMethod();
}

bool PumpMessage() {
  platform::Event event;
  if (!platform::PollEvent(event)) return false;
  Dispatch(event);
  return true;
}

void ShutDown() {
  if (appContext.savedInputContext) platform::AttachInputMethod();
  if (appContext.config.FullScreen != 0) platform::ShowCursor(true);
  delete appContext.input;
  appContext.input = nullptr;
  delete appContext.sound;
  appContext.sound = nullptr;
  delete appContext.graphics;
  appContext.graphics = nullptr;
  delete appContext.app;
  appContext.app = nullptr;
}

int RunGame(const replay::Recording* replay) {
  StartUp();
  if (replay) {
    BeginRun();
    replay::session.Play(*replay, replay::Ending::Quit);
  }
  // Never blocks: the thread sleeps only in the frame wait.
  while (!appContext.quitRequested) {
    if (!PumpMessage() && appContext.game.Frame() != 0) appContext.quitRequested = true;
  }
  ShutDown();
  return 0;
}
