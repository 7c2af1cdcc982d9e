#include "app/startup.h"

#include <memory>
#include <string>

#include "app/button_keys.h"
#include "app/config.h"
#include "app/cursor.h"
#include "app/platform/page.h"
#include "app/settings_scene.h"
#include "app/startup_failure.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/file_name.h"
#include "base/game_files.h"
#include "base/platform/frame_timing.h"
#include "base/platform/heap.h"
#include "base/platform/instance_lock.h"
#include "base/platform/window.h"
#include "base/texts.h"
#include "graphics/direct_graphics.h"
#include "graphics/platform/image_file.h"
#include "input/direct_input.h"
#include "music_module/music_player.h"
#include "screens/title.h"
#include "sound/direct_sound.h"
#include "sound/vox_ogg.h"

namespace {

// Fixed, and the same in every copy of the program.
constexpr const char* kInstanceLockName = "vindrel-single-instance";

// The platform's own words for the last failure, for an explanation; nothing
// when it has none.
std::string Because() {
  const std::string error = platform::VideoError();
  return error.empty() ? "" : " (" + error + ")";
}

void FailGraphics(int result) {
  const GraphicsConfig& display = appContext.config;
  const std::string size = std::to_string(display.Width) + " x " + std::to_string(display.Height);
  switch (result) {
    case NoRuntime:
      FailStartup(Text::NoRuntime, Text::WarningCaption, appContext.mainWindow,
                  "the video system did not start" + Because() +
                      "; run the game on a desktop, or under an X server with DISPLAY set");
    case NoDevice:
      FailStartup(Text::NoDevice, Text::NoDeviceCaption, appContext.mainWindow,
                  "no renderer could be made for the window" + Because() +
                      "; HARD_TL=2 in config.ini chooses the software renderer");
    case NoSpriteDrawer:
      FailStartup(Text::NoSpriteDrawer, Text::WarningCaption, appContext.mainWindow,
                  "HARD_TL in config.ini is " + std::to_string(display.HARD_TL) +
                      ", which names no renderer; set it to 0, 1 or 2");
    case RefreshRateRefused:
      FailStartup(Text::RefreshRateRefused, Text::WarningCaption, appContext.mainWindow,
                  "the display has no " + size + " mode at 60 Hz for full screen" + Because() +
                      "; set VSYNC_WAIT=0 or FullScreen=0 in config.ini, or a Width and "
                      "Height the display offers");
    default:
      FailStartup(Text::GraphicsFailed, Text::WarningCaption, appContext.mainWindow,
                  "the display device failed with result " + std::to_string(result));
  }
}

}  // namespace

void StartUp(const std::string& imageFolder) {
  platform::ReturnFreedMemory();
  const Config config = ReadConfig(ConfigPath());
  appContext.config = config.graphics;
  appContext.game.showFps = config.FPS;
  appContext.game.ballMarks = config.BallMarks;
  appContext.game.pauseOnFocusLoss = config.PauseOnFocusLoss;
  SetLanguage(config.Language);

  const GraphicsConfig& display = appContext.config;
  // Without a video system there is no display device either.
  if (!platform::OpenVideo()) {
    FailStartup(Text::NoRuntime, Text::WarningCaption, nullptr,
                "the video system did not start" + Because() +
                    "; run the game on a desktop, or under an X server with DISPLAY set");
  }
  NameButtonKeys(config);
  ShowSettings(config);
  // The page says so too; the title says it where the player looks.
  title::sharedRunRefused = platform::SharedRunRefused();
  appContext.mainWindow = platform::CreateMainWindow("Vindrel", display.Width, display.Height,
                                                     display.FullScreen != 0, display.WindowScale);
  if (!appContext.mainWindow) {
    // Not in the original start-up, which had no path for this: a size the
    // display cannot give ends with a message instead of a crash. The box
    // names the size that was asked for, which WindowScale multiplies in a
    // window as far as the desktop has room (0 starts at 1 and grows later).
    const platform::WindowSize asked = platform::MainWindowSize(
        display.Width, display.Height, display.FullScreen != 0, display.WindowScale);
    const bool scaled = display.FullScreen == 0 && display.WindowScale > 1;
    FailStartup(Text::NoWindow, Text::WarningCaption, nullptr,
                "the window could not be made" + Because() +
                    (scaled ? "; give WindowScale in config.ini a smaller factor, or 0 for the "
                              "largest that fits the desktop"
                            : "; give Width and Height in config.ini a size the display can show"),
                " (" + std::to_string(asked.width) + " x " + std::to_string(asked.height) + ")");
  }

  static std::unique_ptr<platform::FrameTiming> timing = platform::CreateSystemFrameTiming();
  appContext.app = new CApprication(*timing);
  appContext.app->presentWait = config.PresentWait != 0;

  platform::InstanceLock::Result lockResult;
  appContext.app->instanceMutex = platform::InstanceLock::Acquire(kInstanceLockName, lockResult);
  if (lockResult == platform::InstanceLock::Result::HeldElsewhere) {
    FailStartup(Text::SecondCopy, Text::SecondCopyCaption, nullptr,
                "the game is already running for this user; use that copy, or end it first");
  }

  appContext.graphics = new CDirectGraphics();
  if (!imageFolder.empty()) appContext.graphics->imageFolder = imageFolder;
  const int graphicsResult =
      appContext.graphics->Initialize(appContext.config, appContext.mainWindow);
  if (graphicsResult != Ok) FailGraphics(graphicsResult);
  platform::FitWindowToDesktop(appContext.mainWindow);

  appContext.sound = new CDirectSound();
  voxOgg.CreatePlayer();
  if (appContext.sound->Initialize() != 0) {
    FailStartup(Text::SoundFailed, Text::WarningCaption, appContext.mainWindow,
                "the sound system did not start, not even on SDL's silent driver (" +
                    appContext.sound->failure + "); check SDL_AUDIODRIVER");
  }

  // The window, its renderer and the sound device are all the first frame
  // needs, and it is black: the frame clock starts here, so that the icon,
  // the pads and the images load in the first frame's wait instead of before
  // it, and the logo lights that much sooner.
  appContext.game.StartClockAndSeed();
  // Once the renderer has made the window for good (OpenGL makes it anew).
  // Found as every other image is, so an installed game has it from its data
  // folder; a missing icon leaves the window without one, as the desktop
  // shows it.
  render::Image icon;
  if (render::LoadImageFile(ImagePath(kIconImage, appContext.graphics->imageFolder), icon))
    platform::SetWindowIcon(appContext.mainWindow, icon.width, icon.height, icon.pixels);
  appContext.input = new CDirectInput();
  appContext.input->Initialize();

  appContext.game.Init();

  appContext.sound->effectsMuted = config.SOUND != 1;
  voxOgg.musicOff = config.BGM != 1;
  // Levels below the game's own: a silent effect or track still plays.
  appContext.sound->SetEffectVolume(config.SoundVolume);
  if (voxOgg.player) voxOgg.player->SetMixLevel(config.MusicVolume);
  if (display.FullScreen != 0) HideCursor(true);
  if (!appContext.savedInputContext) appContext.savedInputContext = platform::DetachInputMethod();
}
