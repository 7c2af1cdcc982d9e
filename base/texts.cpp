/*
 * Looks up the words for a text in one of two languages, with the guide's two key lines rewritten
 * when their keys change. A constant table holds both wordings, one row for each Text value in
 * enum order, and a compile-time check lets the value serve as the index. NameGuideKeys builds
 * changed lines from that table into a small store of strings, and Say looks there before falling
 * back to the table. The chosen language and the changed lines are shared, unlocked state, so what
 * Say returns depends on the latest calls that set them.
 */
#include "base/texts.h"

#include <cstddef>
#include <iterator>
#include <string>

// The enum's values also index the second dimension of renamed, so they must stay 0 and 1.
Language language = Japanese;

namespace {

struct Said {
  Text text;
  const char* japanese;
  const char* english;
};

// The Japanese column is the game's own wording, kept byte for byte. The
// record's message was never the game's (it was silent there), so it stays
// in the English it always had.
constexpr Said kTexts[] = {
    {Text::GuideHeading, "◇説明◇", "◇How to play◇"},
    {Text::GuideTurn, "回転　　：[１]ボタン(PAD)  [Ｚ](keyboard)",
     "Turn: button 1 (pad), Z (keyboard)"},
    {Text::GuideJump, "ジャンプ：[２]ボタン(PAD)　[Ｘ](keyboard)",
     "Jump: button 2 (pad), X (keyboard)"},
    {Text::GuideBalls, "緑orオレンジ球を取ればタイマ回復",
     "A green or orange ball refills the timer"},
    {Text::GuideDeath, "自分の軌跡や、灰色球に当たると死にます",
     "Touching your trail or a grey ball kills you"},
    {Text::GuidePointer, "←これが無くなると死亡(ﾟДﾟ)", "← When this runs out, you die"},
    {Text::WarningCaption, "警告", "Warning"},
    {Text::ErrorCaption, "エラー", "Error"},
    {Text::SecondCopyCaption, "Vindrel", "Vindrel"},
    {Text::SecondCopy, "[ﾟдﾟ]二重起動無理[ﾟдﾟ]", "Vindrel is already running"},
    {Text::NoWindow, "ウィンドウを作成できません", "The window cannot be made"},
    {Text::NoRuntime, "DirectGraphicsの初期化に失敗ｏ(≧▽≦)Ｏ!!", "The video system did not start"},
    {Text::NoDeviceCaption, "[ﾟдﾟ]＜", "Warning"},
    {Text::NoDevice, "[ﾟдﾟ]<デバイスの初期化に失敗", "No renderer could be made for the window"},
    {Text::NoSpriteDrawer, "DirectSpriteの初期化に失敗(*ﾟДﾟ)∂", "HARD_TL names no renderer"},
    {Text::RefreshRateRefused, "リフレッシュレート変更に失敗しました(´Д｀)",
     "The display cannot switch to 60 Hz"},
    {Text::GraphicsFailed, "DirectGraphics関連の不明なエラー（・∀・）",
     "The display device failed"},
    {Text::SoundFailed, "DirectSound関連の不明なエラー", "The sound system did not start"},
    {Text::ImageMissing, "DDSファイルががが", "An image of the game is missing or damaged"},
    {Text::RecordUnsaved,
     "vindrel: the new record could not be saved in %s (%s); it holds until the game ends\n",
     "vindrel: the new record could not be saved in %s (%s); it holds until the game ends\n"},
    {Text::ReplayUnsaved,
     "vindrel: the new record's replay could not be saved in %s (%s); it plays until the game "
     "ends\n",
     "vindrel: the new record's replay could not be saved in %s (%s); it plays until the game "
     "ends\n"},
    {Text::SettingsHeading, "◇設定◇", "◇Settings◇"},
    {Text::SettingLanguage, "言語／Language", "Language／言語"},
    {Text::SettingJapanese, "日本語", "日本語"},
    {Text::SettingEnglish, "English", "English"},
    {Text::SettingSoundVolume, "効果音の音量", "Sound volume"},
    {Text::SettingMusicVolume, "音楽の音量", "Music volume"},
    {Text::SettingButton1Key, "[１]ボタンのキー", "Button 1 key"},
    {Text::SettingButton2Key, "[２]ボタンのキー", "Button 2 key"},
    {Text::SettingBallMarks, "オレンジ球に×印", "Ball marks"},
    {Text::SettingShowFps, "フレームレート表示", "Show frame rate"},
    {Text::SettingPauseOnFocusLoss, "窓を離れたら一時停止", "Pause on focus loss"},
    {Text::SettingWindowScale, "ウィンドウの倍率", "Window scale"},
    {Text::SettingFullScreen, "フルスクリーン", "Full screen"},
    {Text::SettingsBack, "タイトルに戻る", "Back to the title"},
    {Text::SettingOn, "オン", "On"},
    {Text::SettingOff, "オフ", "Off"},
    {Text::SettingScaleFit, "画面に合わせる", "Fit the desktop"},
    {Text::SettingNoKey, "なし", "None"},
    {Text::SettingsPressKey, "新しいキーを押してください", "Press the new key"},
    {Text::SettingsKeyKept, "そのキーはゲームが使います", "The game keeps that key for itself"},
    {Text::SettingsKeyTaken, "そのキーはもう一方のボタンのキーです",
     "The other button has that key"},
    {Text::SettingsKeyHeld, "そのキーはこのボタンの二つめのキーです",
     "That key is this button's second key"},
    {Text::SettingsKeyUnknown, "そのキーは使えません", "That key cannot be a button's key"},
    {Text::SettingsUnsaved, "config.iniに書けません。変更はゲーム終了まで有効です",
     "config.ini cannot be written: the change holds until the game ends"},
    {Text::SettingsHelp, "↑↓：選ぶ　←→：変える　Esc：戻る", "↑↓: choose   ←→: change   Esc: back"},
    {Text::SharedRunRefused, "共有されたリンクには再生できるリプレイがありません",
     "The shared link holds no run the game can play"},
};

// Runs at compile time. The size test catches a missing or surplus row, and the loop catches rows
// out of order: with two neighbours swapped, row i holds i + 1 and the result is false. Empty
// wordings are refused as well.
constexpr bool EveryTextInItsRow() {
  if (std::size(kTexts) != static_cast<std::size_t>(Text::Count)) return false;
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    const Said& row = kTexts[i];
    if (static_cast<std::size_t>(row.text) != i || !*row.japanese || !*row.english) return false;
  }
  return true;
}
static_assert(EveryTextInItsRow(), "every text has its row, in order, in both languages");

// A guide line that names a keyboard key, the key as the line spells it in
// each language, SDL's name of that key, and the words that name the button's
// key in each language where the guide cannot spell the key.
struct GuideKey {
  Text text;
  const char* japanese;
  const char* english;
  const char* keyName;
  const char* japaneseWords;
  const char* englishWords;
};
// The rows stand in the order of NameGuideKeys' parameters, which it pairs with them by index.
// Each spelling must occur in its line in kTexts, with no earlier match, since WithKey replaces
// the first one.
constexpr GuideKey kGuideKeys[] = {
    {Text::GuideTurn, "Ｚ", "Z", "Z", "ボタン１のキー", "the key of button 1"},
    {Text::GuideJump, "Ｘ", "X", "X", "ボタン２のキー", "the key of button 2"}};

// A line whose key was named anew, in each language; empty while the key is
// the line's own.
std::string renamed[std::size(kGuideKeys)][2];

// Works on bytes: the full-width Ｚ is three bytes in UTF-8, and length counts all three, so no
// part of the character stays behind. If the spelling were not in the line, find would give npos
// and replace would throw std::out_of_range.
std::string WithKey(const char* line, const char* spelled, const std::string& key) {
  std::string text = line;
  text.replace(text.find(spelled), std::char_traits<char>::length(spelled), key);
  return text;
}

}  // namespace

// Rebuilds both lines from the table at each call, so earlier names leave no trace. With "Space"
// and "X", the English turn line becomes "Turn: button 1 (pad), Space (keyboard)", while the jump
// line's entry is emptied and Say gives the table's own.
void NameGuideKeys(const std::string& turn, const std::string& jump) {
  // Needs one entry for each row of kGuideKeys, as the loop below runs over the rows.
  const std::string* keys[] = {&turn, &jump};
  for (std::size_t i = 0; i < std::size(kGuideKeys); ++i) {
    const GuideKey& row = kGuideKeys[i];
    const Said& said = kTexts[static_cast<std::size_t>(row.text)];
    // An exact comparison: "z" would count as another key.
    const bool own = *keys[i] == row.keyName;
    const bool inWords = keys[i]->empty();
    renamed[i][Japanese] =
        own ? "" : WithKey(said.japanese, row.japanese, inWords ? row.japaneseWords : *keys[i]);
    renamed[i][English] =
        own ? "" : WithKey(said.english, row.english, inWords ? row.englishWords : *keys[i]);
  }
}

void ResetGuideKeys() { NameGuideKeys("Z", "X"); }

void SetLanguage(int configValue) { language = configValue == 1 ? English : Japanese; }

void ResetLanguage() { language = Japanese; }

// The index is not checked, so Text::Count must not be passed: it lies one past the last row.
const char* Say(Text text, Language in) {
  for (std::size_t i = 0; i < std::size(kGuideKeys); ++i) {
    // This pointer goes into renamed and holds only until NameGuideKeys next changes that string;
    // the table's pointers last for the whole program.
    if (kGuideKeys[i].text == text && !renamed[i][in].empty()) return renamed[i][in].c_str();
  }
  const Said& row = kTexts[static_cast<std::size_t>(text)];
  return in == English ? row.english : row.japanese;
}

// Reads the language at each call, so text fetched before a change stays in the old language until
// asked for again.
const char* Say(Text text) { return Say(text, language); }
