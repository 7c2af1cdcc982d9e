// The player's texts: the game's own Japanese kept byte for byte, and English
// boxes that any X font shows.
#include "base/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The boxes no test of the built program can bring up on this machine; the
// others are read off its stderr in both languages (tests/app/program_test.cpp,
// tests/e2e/test_window.py).
TEST(Texts, BoxesTheTestsCannotRaiseKeepTheGamesOwnWords) {
  struct Case {
    Text text;
    const char* japanese;
  };
  const Case cases[] = {
      {Text::NoDeviceCaption, "[ﾟдﾟ]＜"},
      {Text::NoDevice, "[ﾟдﾟ]<デバイスの初期化に失敗"},
      {Text::RefreshRateRefused, "リフレッシュレート変更に失敗しました(´Д｀)"},
      {Text::GraphicsFailed, "DirectGraphics関連の不明なエラー（・∀・）"},
      {Text::SoundFailed, "DirectSound関連の不明なエラー"},
      {Text::WarningCaption, "警告"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Say(c.text, Japanese), c.japanese);
}

// SDL draws its box with the X server's own fonts, which may have no Japanese:
// the English boxes are plain ASCII, and differ from the Japanese ones.
TEST(Texts, EnglishBoxesArePlainAscii) {
  for (int i = static_cast<int>(Text::WarningCaption); i < static_cast<int>(Text::RecordUnsaved);
       ++i) {
    const std::string english = Say(static_cast<Text>(i), English);
    SCOPED_TRACE(english);
    for (const char c : english) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    if (static_cast<Text>(i) != Text::SecondCopyCaption) {
      EXPECT_NE(english, Say(static_cast<Text>(i), Japanese));
    }
  }
}

}  // namespace
