/*
 * Runs the settings screen: a cursor moves over a list of lines, and the values in settings::shown
 * are stepped and drawn. UpdateSettings turns a frame's keys, pad or tap into a SettingsRequest
 * for the caller to carry out; a stepped value already stands in settings::shown by then. Choosing
 * a button's line starts a wait that lasts over frames until EndKeyCapture answers the key or the
 * player backs out. The cursor counts visible lines, not Setting values, so Lines and AtCursor
 * tell which setting is meant.
 */
#include "screens/settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/texts.h"
#include "graphics/direct_graphics.h"
#include "graphics/shift_jis.h"
#include "input/direct_input.h"

namespace settings {
int cursor = 0;
bool capturing = false;
bool escapeHeld = false;
bool escapeSpent = false;
SettingsNotice notice = SettingsNotice::None;
SettingValues shown;
bool windowLines = true;

void Reset() {
  cursor = 0;
  capturing = false;
  escapeHeld = false;
  escapeSpent = false;
  notice = SettingsNotice::None;
  shown = SettingValues();
  windowLines = true;
}
}  // namespace settings

namespace {

using PadKey = CDirectInput::PadKey;

// Where the lines stand: a line's band runs from 6 pixels above its text to
// the next line's, so a finger that lands between two lines still hits one.
constexpr int kHeadingY = 24;
constexpr int kTop = 64;
constexpr int kStep = 30;
constexpr int kBandAbove = 6;
constexpr int kCursorX = 32;
constexpr int kLabelX = 60;
constexpr int kLeftArrowX = 376;
constexpr int kValueX = 404;
constexpr int kRightArrowX = 600;
// The last of eleven lines stands at 64 + 10 * 30 = 364 and its text ends at 380, clear of the
// notice. A twelfth line would stand at 394 and run into it.
constexpr int kNoticeY = 404;
constexpr int kHelpY = 440;
constexpr int kFontHeight = 16;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr uint32_t kCursorColour = 0xFFFF7FC0;
constexpr uint32_t kNoticeColour = 0xFFFFFF7F;
constexpr uint32_t kHelpColour = 0xFFAAAAAA;

constexpr int kVolumeStep = 10;
constexpr int kLargestWindowScale = 8;

// Indexed by the Setting's value in DrawSettings, so the order must follow the enum; the assert
// below catches a missing label but not two swapped ones.
constexpr Text kLabels[] = {
    Text::SettingLanguage,    Text::SettingSoundVolume,
    Text::SettingMusicVolume, Text::SettingButton1Key,
    Text::SettingButton2Key,  Text::SettingBallMarks,
    Text::SettingShowFps,     Text::SettingPauseOnFocusLoss,
    Text::SettingWindowScale, Text::SettingFullScreen,
    Text::SettingsBack,
};
static_assert(std::size(kLabels) == static_cast<size_t>(Setting::Count));

// The visible lines in enum order. Without the two window lines a position no longer equals the
// Setting's value: Back has the value 10 but stands at position 8.
std::vector<Setting> Lines() {
  std::vector<Setting> lines;
  for (int i = 0; i < static_cast<int>(Setting::Count); ++i) {
    const auto setting = static_cast<Setting>(i);
    const bool window = setting == Setting::WindowScale || setting == Setting::FullScreen;
    if (!window || settings::windowLines) lines.push_back(setting);
  }
  return lines;
}

// Pulls the cursor back into the list first, in case the list got shorter: 10 becomes 8 when nine
// lines are left. Back is listed in either case, so the list is never empty and the index is
// valid.
Setting AtCursor() {
  const std::vector<Setting> lines = Lines();
  settings::cursor = std::clamp(settings::cursor, 0, static_cast<int>(lines.size()) - 1);
  return lines[static_cast<size_t>(settings::cursor)];
}

bool IsKeyLine(Setting setting) {
  return setting == Setting::Button1Key || setting == Setting::Button2Key;
}

// Clamping lets a volume between the steps of ten still reach its ends: 95 goes up to 100, and one
// more step up returns false, so no change is reported.
bool StepVolume(int& volume, int direction) {
  const int next = std::clamp(volume + direction * kVolumeStep, 0, 100);
  if (next == volume) return false;
  volume = next;
  return true;
}

void Flip(int& value) { value = value != 0 ? 0 : 1; }

// One step of a setting that has values to step through; false when it is at
// its end already.
bool Step(Setting setting, int direction) {
  SettingValues& values = settings::shown;
  switch (setting) {
    case Setting::Language:
      values.language = values.language == 1 ? 0 : 1;
      return true;
    case Setting::SoundVolume:
      return StepVolume(values.soundVolume, direction);
    case Setting::MusicVolume:
      return StepVolume(values.musicVolume, direction);
    case Setting::BallMarks:
      Flip(values.ballMarks);
      return true;
    case Setting::ShowFps:
      Flip(values.showFps);
      return true;
    case Setting::PauseOnFocusLoss:
      Flip(values.pauseOnFocusLoss);
      return true;
    case Setting::WindowScale: {
      // The upper end is 8, or the present scale where that is larger: 12 steps down to 11 instead
      // of dropping to 8, and a step up leaves it alone.
      const int next = std::clamp(values.windowScale + direction, 0,
                                  std::max(kLargestWindowScale, values.windowScale));
      if (next == values.windowScale) return false;
      values.windowScale = next;
      return true;
    }
    case Setting::FullScreen:
      Flip(values.fullScreen);
      return true;
    default:
      return false;
  }
}

void Leave() {
  appContext.game.scene = SceneTitle;
  settings::capturing = false;
  settings::escapeHeld = false;
  settings::notice = SettingsNotice::None;
}

// The line under the cursor asked to change one way (+1 the next value, -1
// the one before); `choose` is a press of the line itself, which gives a
// button a new key and goes back from the last line.
SettingsRequest Change(int direction, bool choose) {
  const Setting setting = AtCursor();
  // The left and right keys come with choose false, so they neither leave the screen nor start a
  // key wait.
  if (setting == Setting::Back) {
    if (choose) Leave();
    return {};
  }
  if (IsKeyLine(setting)) {
    if (!choose) return {};
    settings::capturing = true;
    settings::notice = SettingsNotice::PressKey;
    return {};
  }
  if (!Step(setting, direction)) return {};
  settings::notice = SettingsNotice::None;
  return {SettingsRequest::Changed, setting, ""};
}

SettingsRequest TapAt(int x, int y) {
  const int count = static_cast<int>(Lines().size());
  const int line = (y - kTop + kBandAbove) / kStep;
  // The upper edge needs its own check because integer division rounds towards zero: y 50 would
  // give -8 / 30 = 0 and hit the first line.
  if (y < kTop - kBandAbove || line >= count) return {};
  settings::cursor = line;
  if (AtCursor() == Setting::Back) return Change(1, true);
  if (x < kLeftArrowX - kBandAbove) return {};
  if (x < kValueX) return Change(-1, false);
  return Change(1, true);
}

SettingsRequest WaitForKey(CDirectInput& input, bool escape) {
  // Escape pressed here is a key for the button, to be refused; it goes back
  // only once it has been let go.
  settings::escapeSpent = escape;
  int x = 0, y = 0;
  // A pad or a finger has no key to give: either one leaves the wait.
  if (input.PadPressed(PadKey::B) || input.BackPressed() || input.Tap(x, y)) {
    settings::capturing = false;
    settings::notice = SettingsNotice::None;
    return {};
  }
  std::string name;
  if (!input.NamedKey(name)) return {};
  // The wait is not over yet: capturing stays set until the caller answers with EndKeyCapture, for
  // a refused key too.
  return {SettingsRequest::KeyForButton, AtCursor(), name};
}

std::string ValueText(Setting setting) {
  const SettingValues& values = settings::shown;
  const auto onOff = [](int value) { return Say(value != 0 ? Text::SettingOn : Text::SettingOff); };
  const auto key = [](const std::string& name) {
    return name.empty() ? std::string(Say(Text::SettingNoKey)) : name;
  };
  switch (setting) {
    case Setting::Language:
      return Say(values.language == 1 ? Text::SettingEnglish : Text::SettingJapanese);
    case Setting::SoundVolume:
      return std::to_string(values.soundVolume);
    case Setting::MusicVolume:
      return std::to_string(values.musicVolume);
    case Setting::Button1Key:
      return key(values.button1Key);
    case Setting::Button2Key:
      return key(values.button2Key);
    case Setting::BallMarks:
      return onOff(values.ballMarks);
    case Setting::ShowFps:
      return onOff(values.showFps);
    case Setting::PauseOnFocusLoss:
      return onOff(values.pauseOnFocusLoss);
    case Setting::WindowScale:
      return values.windowScale <= 0 ? Say(Text::SettingScaleFit)
                                     : "×" + std::to_string(values.windowScale);
    case Setting::FullScreen:
      return onOff(values.fullScreen);
    default:
      return "";
  }
}

const char* NoticeText() {
  switch (settings::notice) {
    case SettingsNotice::PressKey:
      return Say(Text::SettingsPressKey);
    case SettingsNotice::KeyKept:
      return Say(Text::SettingsKeyKept);
    case SettingsNotice::KeyTaken:
      return Say(Text::SettingsKeyTaken);
    case SettingsNotice::KeyHeld:
      return Say(Text::SettingsKeyHeld);
    case SettingsNotice::KeyUnknown:
      return Say(Text::SettingsKeyUnknown);
    case SettingsNotice::Unsaved:
      return Say(Text::SettingsUnsaved);
    default:
      return nullptr;
  }
}

// The texts are UTF-8 while the font call is given Shift-JIS, so translated text has to go through
// here.
void DrawText(CDirectGraphics& graphics, int x, int y, const std::string& utf8, uint32_t colour) {
  graphics.DrawFontText(x, y, ToShiftJis(utf8).c_str(), colour);
}

}  // namespace

void OpenSettings() {
  settings::cursor = 0;
  settings::capturing = false;
  settings::escapeHeld = false;
  settings::escapeSpent = false;
  settings::notice = SettingsNotice::None;
  appContext.game.scene = SceneSettings;
}

// Apart from Up and Down, the first input that matches ends the frame, so the order ranks them: a
// key wait, Escape, the other ways back, then steps, presses and taps. Up and Down only move the
// cursor, so a step in the same frame acts on the new line.
SettingsRequest UpdateSettings() {
  CDirectInput& input = *appContext.input;
  const bool escape = input.KeyDown(Key::Escape);
  if (settings::capturing) return WaitForKey(input, escape);
  if (escape) {
    // Leaving happens in the first frame that finds Escape up again. An Escape already used in a
    // key wait is spent and does not arm this until it is let go and pressed anew.
    if (!settings::escapeSpent) settings::escapeHeld = true;
  } else {
    settings::escapeSpent = false;
    if (settings::escapeHeld) {
      Leave();
      return {};
    }
  }
  if (input.BackPressed() || input.PadPressed(PadKey::B)) {
    Leave();
    return {};
  }
  const int count = static_cast<int>(Lines().size());
  if (input.KeyPressed(Key::Up) || input.PadPressed(PadKey::Up))
    settings::cursor = (settings::cursor + count - 1) % count;
  if (input.KeyPressed(Key::Down) || input.PadPressed(PadKey::Down))
    settings::cursor = (settings::cursor + 1) % count;
  if (input.KeyPressed(Key::Left) || input.PadPressed(PadKey::Left)) return Change(-1, false);
  if (input.KeyPressed(Key::Right) || input.PadPressed(PadKey::Right)) return Change(1, false);
  // Button 1's keys, Return, a pad's A and the page's on-screen button 1 press
  // the line itself.
  if (input.KeyPressed(Key::Z) || input.KeyPressed(Key::Space) || input.KeyPressed(Key::Return) ||
      input.PadPressed(PadKey::A) || input.TouchPressed(CDirectInput::TouchButton::Button1))
    return Change(1, true);
  if (int x = 0, y = 0; input.Tap(x, y)) return TapAt(x, y);
  return {};
}

void EndKeyCapture(SettingsNotice notice) {
  settings::capturing = false;
  settings::notice = notice;
}

void DrawSettings() {
  CDirectGraphics& graphics = *appContext.graphics;
  graphics.Clear(0xFF000000);
  graphics.BeginScene();
  graphics.SelectTextFont(kFontHeight);
  DrawText(graphics, kLabelX - 40, kHeadingY, Say(Text::SettingsHeading), kTextColour);
  const std::vector<Setting> lines = Lines();
  // AtCursor also clamps the cursor, so one line is marked even if the list shrank since the last
  // update.
  const Setting current = AtCursor();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Setting setting = lines[i];
    const int y = kTop + static_cast<int>(i) * kStep;
    const bool here = setting == current;
    const uint32_t colour = here ? kCursorColour : kTextColour;
    if (here) graphics.DrawLargeText(kCursorX, y, ">");
    DrawText(graphics, kLabelX, y, Say(kLabels[static_cast<size_t>(setting)]), colour);
    if (setting == Setting::Back) continue;
    const bool waiting = here && settings::capturing;
    DrawText(graphics, kValueX, y, waiting ? "..." : ValueText(setting), colour);
    if (IsKeyLine(setting)) continue;
    graphics.DrawLargeText(kLeftArrowX, y, "<");
    graphics.DrawLargeText(kRightArrowX, y, ">");
  }
  if (const char* notice = NoticeText())
    DrawText(graphics, kLabelX, kNoticeY, notice, kNoticeColour);
  DrawText(graphics, kLabelX, kHelpY, Say(Text::SettingsHelp), kHelpColour);
  graphics.EndScene();
}
