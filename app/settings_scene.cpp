#include "app/settings_scene.h"

#include <string>

#include "app/button_keys.h"
#include "app/config.h"
#include "app/config_edit.h"
#include "app/message_pump.h"
#include "app/platform/events.h"
#include "app/platform/page.h"
#include "base/app_context.h"
#include "base/game_files.h"
#include "base/platform/window.h"
#include "base/texts.h"
#include "graphics/direct_graphics.h"
#include "music_module/music_player.h"
#include "screens/settings.h"
#include "sound/direct_sound.h"
#include "sound/vox_ogg.h"

namespace {

// The first key of each button, in the order of platform's four keys.
constexpr int kButton1Slot = 0;
constexpr int kButton2Slot = 2;

void ShowButtonKeys() {
  settings::shown.button1Key = platform::ButtonKeyName(kButton1Slot);
  settings::shown.button2Key = platform::ButtonKeyName(kButton2Slot);
}

ConfigChange InConfig(const char* name, int value) {
  return {"CONFIG", name, std::to_string(value)};
}

// The setting now in settings::shown made to hold, and the change to save.
ConfigChange Apply(Setting setting) {
  const SettingValues& values = settings::shown;
  CGame& game = appContext.game;
  switch (setting) {
    case Setting::Language:
      SetLanguage(values.language);
      NameGuideKeysOfButtons();  // the page's line under the game follows
      return InConfig("Language", values.language);
    case Setting::SoundVolume:
      if (appContext.sound) {
        appContext.sound->SetEffectVolume(values.soundVolume);
        appContext.sound->PlaySound(kJumpSound);
      }
      return InConfig("SoundVolume", values.soundVolume);
    case Setting::MusicVolume:
      // Heard when the music plays next: the title and this screen are silent.
      if (voxOgg.player) voxOgg.player->SetMixLevel(values.musicVolume);
      return InConfig("MusicVolume", values.musicVolume);
    case Setting::BallMarks:
      game.ballMarks = values.ballMarks;
      return InConfig("BallMarks", values.ballMarks);
    case Setting::ShowFps:
      game.showFps = values.showFps;
      return InConfig("FPS", values.showFps);
    case Setting::PauseOnFocusLoss:
      game.pauseOnFocusLoss = values.pauseOnFocusLoss;
      return InConfig("PauseOnFocusLoss", values.pauseOnFocusLoss);
    case Setting::WindowScale:
      platform::SetWindowScale(appContext.mainWindow, values.windowScale);
      return InConfig("WindowScale", values.windowScale);
    case Setting::FullScreen:
      if (appContext.graphics && appContext.graphics->FullScreenShown() != (values.fullScreen != 0))
        ToggleFullScreen();
      return InConfig("FullScreen", values.fullScreen);
    default:
      return {};
  }
}

void Save(const ConfigChange& change) {
  if (!SaveConfigChange(ConfigPath(), change)) settings::notice = SettingsNotice::Unsaved;
}

// A key pressed for a button: taken, saved and named in the guide, or
// refused with the reason on the screen and the old key kept.
void TakeKey(Setting setting, const std::string& name) {
  const bool first = setting == Setting::Button1Key;
  const int slot = first ? kButton1Slot : kButton2Slot;
  std::string key;
  int takenBy = -1;
  using platform::KeyNaming;
  switch (platform::JudgeButtonKey(slot, name, key, takenBy)) {
    case KeyNaming::Unknown:
      return EndKeyCapture(SettingsNotice::KeyUnknown);
    case KeyNaming::Reserved:
      return EndKeyCapture(SettingsNotice::KeyKept);
    case KeyNaming::Taken:
      return EndKeyCapture(takenBy == slot + 1 ? SettingsNotice::KeyHeld
                                               : SettingsNotice::KeyTaken);
    case KeyNaming::Named:
      break;
  }
  EndKeyCapture(SettingsNotice::None);
  // The key the button has already: nothing changed, nothing to write.
  if (key == platform::ButtonKeyName(slot)) return;
  platform::SetButtonKey(slot, key);
  NameGuideKeysOfButtons();
  ShowButtonKeys();
  Save({"KEYS", first ? "Button1" : "Button2", key});
}

}  // namespace

void ShowSettings(const Config& config) {
  SettingValues& values = settings::shown;
  values.language = config.Language == 1 ? 1 : 0;
  values.soundVolume = config.SoundVolume;
  values.musicVolume = config.MusicVolume;
  values.ballMarks = config.BallMarks;
  values.showFps = config.FPS;
  values.pauseOnFocusLoss = config.PauseOnFocusLoss;
  values.windowScale = config.graphics.WindowScale;
  values.fullScreen = config.graphics.FullScreen != 0 ? 1 : 0;
  ShowButtonKeys();
  settings::windowLines = !platform::PageDecidesWindow();
}

void UpdateSettingsScene(CGame&) {
  // Alt+Enter switches outside the screen as well.
  if (appContext.graphics && appContext.mainWindow)
    settings::shown.fullScreen = appContext.graphics->FullScreenShown() ? 1 : 0;
  const SettingsRequest request = UpdateSettings();
  if (request.kind == SettingsRequest::Changed) Save(Apply(request.setting));
  if (request.kind == SettingsRequest::KeyForButton) TakeKey(request.setting, request.key);
}
