// config.ini rewritten for one changed setting: the line the game reads takes
// the new value, and every other byte stays as the player wrote it.
#include "app/config_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "app/config.h"

namespace {

// Each row holds a whole file before and after one change, compared as one string, so a lost blank
// or an altered line ending fails as surely as a wrong value. Either the key has a line the game
// reads, whose value is swapped in place, or it has none and a line is added, along with the
// section heading if that is missing too.
TEST(EditConfig, ChangesTheLineTheGameReadsAndKeepsEveryOtherByte) {
  // "SoundVolume=" plus 250 digits makes a line of 262 bytes, past the 199 the game reads. Its row
  // expects all the digits gone: replacing just the part that is read would leave the tail behind
  // the new value.
  const std::string longValue(250, '1');
  const struct {
    const char* what;
    std::string before;
    // Section, key and value in that order; the value is text because button names go the same way
    // as numbers.
    ConfigChange change;
    std::string after;
  } cases[] = {
      {"comments, blank lines, unknown keys, other sections and an inline comment stay",
       "; by hand\n[CONFIG]\nWidth=640\n\nSoundVolume=100 ; loud\nMine=7\n[Other]\nSoundVolume=3\n",
       {"CONFIG", "SoundVolume", "90"},
       "; by hand\n[CONFIG]\nWidth=640\n\nSoundVolume=90 ; loud\nMine=7\n[Other]\nSoundVolume=3\n"},
      {"of a key written twice the first line counts",
       "[CONFIG]\nLanguage=0\nLanguage=1\n",
       {"CONFIG", "Language", "1"},
       "[CONFIG]\nLanguage=1\nLanguage=1\n"},
      {"a second section of the same name holds the line read",
       "[CONFIG]\nFPS=0\n[KEYS]\nButton1=Q\n[config]\nBallMarks=0\n",
       {"CONFIG", "BallMarks", "1"},
       "[CONFIG]\nFPS=0\n[KEYS]\nButton1=Q\n[config]\nBallMarks=1\n"},
      {"case and blanks as the player wrote them",
       "[ config ]\n  language =  0  \n",
       {"CONFIG", "Language", "1"},
       "[ config ]\n  language =  1  \n"},
      {"a value read by the integer rule is replaced whole",
       "[CONFIG]\nSoundVolume=80abc\n",
       {"CONFIG", "SoundVolume", "70"},
       "[CONFIG]\nSoundVolume=70\n"},
      {"an empty value", "[CONFIG]\nFPS=\n", {"CONFIG", "FPS", "1"}, "[CONFIG]\nFPS=1\n"},
      {"a missing key goes under the section's last entry",
       "[CONFIG]\nFPS=1\n; the keys\n\n[KEYS]\nButton1=Q\n",
       {"CONFIG", "Language", "1"},
       "[CONFIG]\nFPS=1\nLanguage=1\n; the keys\n\n[KEYS]\nButton1=Q\n"},
      {"a key in another section only is missing from this one",
       "[Other]\nLanguage=1\n[CONFIG]\nFPS=0\n",
       {"CONFIG", "Language", "0"},
       "[Other]\nLanguage=1\n[CONFIG]\nFPS=0\nLanguage=0\n"},
      {"a section without entries takes it under its heading",
       "[KEYS]\n\n[CONFIG]\n",
       {"KEYS", "Button2", "C"},
       "[KEYS]\nButton2=C\n\n[CONFIG]\n"},
      {"a line the game does not read (':' before '=') is no entry",
       "[CONFIG]\nLanguage:1=0\n",
       {"CONFIG", "Language", "1"},
       "[CONFIG]\nLanguage=1\nLanguage:1=0\n"},
      {"a missing section goes at the end",
       "[CONFIG]\nFPS=1\n",
       {"KEYS", "Button1", "Q"},
       "[CONFIG]\nFPS=1\n[KEYS]\nButton1=Q\n"},
      {"a file without its last newline keeps it so",
       "[CONFIG]\nFPS=0",
       {"CONFIG", "FPS", "1"},
       "[CONFIG]\nFPS=1"},
      {"no file at all", "", {"CONFIG", "Language", "1"}, "[CONFIG]\nLanguage=1\n"},
      {"CR LF lines: kept on the changed line",
       "[CONFIG]\r\nFPS=0\r\n",
       {"CONFIG", "FPS", "1"},
       "[CONFIG]\r\nFPS=1\r\n"},
      {"CR LF lines: a new line ends as they do",
       "[CONFIG]\r\nFPS=0\r\n",
       {"CONFIG", "BallMarks", "1"},
       "[CONFIG]\r\nFPS=0\r\nBallMarks=1\r\n"},
      {"the byte order mark before the first line",
       "\xEF\xBB\xBF[CONFIG]\nFPS=0\n",
       {"CONFIG", "FPS", "1"},
       "\xEF\xBB\xBF[CONFIG]\nFPS=1\n"},
      {"a value past the 199 bytes the game reads takes the rest of its line",
       "[CONFIG]\nSoundVolume=" + longValue + "\nFPS=1\n",
       {"CONFIG", "SoundVolume", "90"},
       "[CONFIG]\nSoundVolume=90\nFPS=1\n"},
      {"a key named ';' after a blank would be a comment: the blank goes",
       "[KEYS]\nButton1 = Z\n",
       {"KEYS", "Button1", ";"},
       "[KEYS]\nButton1 =;\n"},
      {"an empty value goes right after '=', before the blanks that keep a comment one",
       "[KEYS]\nButton1= ;mine\n",
       {"KEYS", "Button1", "Q"},
       "[KEYS]\nButton1=Q ;mine\n"},
      {"an empty value goes before the blanks and the CR that end its line",
       "[CONFIG]\r\nFPS=  \r\n",
       {"CONFIG", "FPS", "1"},
       "[CONFIG]\r\nFPS=1  \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string after = EditConfig(c.before, c.change);
    EXPECT_EQ(after, c.after);
  }
}

// What the next start reads from the edited file: the new value, and every
// other setting as before.
TEST(EditConfig, TheNextStartReadsTheNewValueAndTheRestAsBefore) {
  // Of the two SoundVolume lines the first, 40, is the one read, so editing the second alone would
  // still parse as 40.
  const std::string before =
      "[CONFIG]\nFPS=1\nSoundVolume=40 ; quiet\nSoundVolume=100\n[KEYS]\nButton2 = Return\n";
  // Starts from what the unedited text parses to, so after an edit only the field set by hand here
  // may differ, and a side effect on another setting fails the comparison.
  Config expected = ParseConfig(before);
  expected.SoundVolume = 50;
  const std::string once = EditConfig(before, {"CONFIG", "SoundVolume", "50"});
  EXPECT_EQ(ParseConfig(once), expected);
  // The line reads "Button2 = Return". With its blank kept it would become "Button2 = ;", where
  // the ';' opens a comment and the name is lost.
  expected.Button2 = ";";
  EXPECT_EQ(ParseConfig(EditConfig(once, {"KEYS", "Button2", ";"})), expected);
  // Language has no line in this text, so the edit must insert one above [KEYS]; at the end of the
  // file it would belong to [KEYS] and not be read.
  expected.Language = 1;
  EXPECT_EQ(ParseConfig(EditConfig(EditConfig(once, {"KEYS", "Button2", ";"}),
                                   {"CONFIG", "Language", "1"})),
            expected);
}

}  // namespace
