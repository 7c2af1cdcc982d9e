#pragma once
#include <string>

// Every text the player reads, each in the game's Japanese and in English:
// the guide, the start-up boxes, the record's message, the settings screen
// and the title's line on a shared run's link. Language 0 keeps
// the game's own texts byte for byte.
enum class Text {
  GuideHeading,
  GuideTurn,
  GuideJump,
  GuideBalls,
  GuideDeath,
  GuidePointer,
  WarningCaption,
  ErrorCaption,
  SecondCopyCaption,
  SecondCopy,
  NoWindow,  // followed by " (W x H)"
  NoRuntime,
  NoDeviceCaption,
  NoDevice,
  NoSpriteDrawer,
  RefreshRateRefused,
  GraphicsFailed,
  SoundFailed,
  ImageMissing,
  RecordUnsaved,  // a format: the file's name, then why
  ReplayUnsaved,  // the same for the record's replay
  // The settings screen: its heading, a line for each setting, the values
  // that are words, what it says below the lines, and its help line.
  SettingsHeading,
  SettingLanguage,
  SettingJapanese,
  SettingEnglish,
  SettingSoundVolume,
  SettingMusicVolume,
  SettingButton1Key,
  SettingButton2Key,
  SettingBallMarks,
  SettingShowFps,
  SettingPauseOnFocusLoss,
  SettingWindowScale,
  SettingFullScreen,
  SettingsBack,
  SettingOn,
  SettingOff,
  SettingScaleFit,
  SettingNoKey,
  SettingsPressKey,
  SettingsKeyKept,
  SettingsKeyTaken,
  SettingsKeyHeld,
  SettingsKeyUnknown,
  SettingsUnsaved,
  SettingsHelp,
  // On the title, when the page came with a link to a shared run that holds
  // no run the game can play.
  SharedRunRefused,
  Count
};

enum Language { Japanese = 0, English = 1 };

// The language every text is said in; config.ini's Language key sets it
// (1 English, anything else the game's Japanese).
extern Language language;
void SetLanguage(int configValue);
void ResetLanguage();

// The keyboard keys the guide names for turning and jumping, by SDL's key
// names: the keys [KEYS] gives buttons 1 and 2. Z and X until told; named so,
// the guide keeps the game's own lines. An empty name is a key the guide
// cannot spell, or none: the line names the button's key in words.
void NameGuideKeys(const std::string& turn, const std::string& jump);
void ResetGuideKeys();

// The text in the language set, UTF-8.
const char* Say(Text text);
// The text in a language of choice, for the lists that show both.
const char* Say(Text text, Language in);
