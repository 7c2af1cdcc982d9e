#pragma once
#include <string>

// The lines of the settings screen, top to bottom.
enum class Setting {
  Language,
  SoundVolume,
  MusicVolume,
  Button1Key,
  Button2Key,
  BallMarks,
  ShowFps,
  PauseOnFocusLoss,
  WindowScale,
  FullScreen,
  Back,
  Count
};

// The settings as they hold now, as the screen shows them. The program fills
// them in at its start and after every change it applies.
struct SettingValues {
  int language = 0;  // 1: English
  int soundVolume = 100;
  int musicVolume = 100;
  // The keys the buttons have, by their names; empty: none.
  std::string button1Key = "Z";
  std::string button2Key = "X";
  int ballMarks = 0;
  int showFps = 0;
  int pauseOnFocusLoss = 1;
  int windowScale = 1;  // 0: the largest that fits the desktop
  int fullScreen = 0;
};

// What the screen says under its lines.
enum class SettingsNotice { None, PressKey, KeyKept, KeyTaken, KeyHeld, KeyUnknown, Unsaved };

namespace settings {
// cursor: the line the player is on. capturing: the next key pressed becomes
// the key of the cursor's button. escapeHeld: Escape went down here, and the
// screen goes back when it is let go, so the title never sees it (there it
// ends the program). escapeSpent: Escape was pressed as a key for a button,
// and counts again only once let go.
extern int cursor;
extern bool capturing, escapeHeld, escapeSpent;
extern SettingsNotice notice;
extern SettingValues shown;
// False where the page decides the window (the browser): no window scale and
// no full screen among the lines.
extern bool windowLines;
// All as at program start.
void Reset();
}  // namespace settings

// What the player did on the screen in a frame that the program carries out:
// a setting changed (settings::shown holds its new value), or a key pressed
// for the cursor's button (`key`, its name; the program judges it). Going
// back to the title the screen does itself.
struct SettingsRequest {
  enum Kind { None, Changed, KeyForButton } kind = None;
  Setting setting = Setting::Count;
  std::string key;
};

// From the title: the screen, on its first line.
void OpenSettings();
SettingsRequest UpdateSettings();
// The program's answer to a key for a button: the screen stops waiting for
// a key and says `notice` (None: the key was taken).
void EndKeyCapture(SettingsNotice notice);
void DrawSettings();
