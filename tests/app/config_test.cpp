/*
 * Checks how the text of config.ini turns into a Config, from single numbers up to whole files,
 * damaged ones included. Apart from the integer rule, which is called directly, the tests put a
 * file on disk, read it with ReadConfig and compare the whole Config or a few fields. A table here
 * ties key names to fields, while ConfigKeys() gives the program's own list; their sizes are
 * compared so that a new key cannot go untested. The path test changes the process's current
 * directory and must put it back before its folder goes away.
 */
#include "app/config.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/hostile_files.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// GoogleTest builds a new fixture for each test, so tests do not see each other's files. Within a
// test the name config.ini is reused, and each Read counts on Write replacing the previous text.
class ConfigFile : public ::testing::Test {
 protected:
  Config Read(const std::string& contents) {
    return ReadConfig(folder_.Write("config.ini", contents));
  }

  TempFolder folder_;
};

// Leading blanks and one sign are accepted, then digits up to the first other character: "12abc"
// gives 12 and "0x10" stops at the x with 0. No digits gives 0, and numbers out of range stick at
// the nearest int limit.
TEST(ParseIniInteger, FollowsTheIntegerRule) {
  struct Case {
    const char* text;
    int value;
  };
  // The last row catches a parser that builds the positive number in an int and negates it:
  // 2147483648 does not fit, and clamping it first would give -2147483647.
  const Case cases[] = {
      {"640", 640},
      {"  -12", -12},
      {"+7", 7},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"0x10", 0},
      {"99999999999999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << '"' << c.text << '"';
}

// Where each key of the file lands.
struct Field {
  const char* key;
  // Returns a reference, so one entry can set the field in an expected Config whether it sits in
  // graphics or at the top level. The lambdas capture nothing and so convert to this plain
  // pointer.
  int& (*in)(Config&);
};
// A new integer key of [CONFIG] needs a row here, or the size check in the landing test fails. The
// order of rows does not matter.
const Field kFields[] = {
    {"Width", [](Config& c) -> int& { return c.graphics.Width; }},
    {"Height", [](Config& c) -> int& { return c.graphics.Height; }},
    {"FullScreen", [](Config& c) -> int& { return c.graphics.FullScreen; }},
    {"VSYNC_WAIT", [](Config& c) -> int& { return c.graphics.VSYNC_WAIT; }},
    {"D3DX_SPRITE", [](Config& c) -> int& { return c.graphics.D3DX_SPRITE; }},
    {"DRAWLEVEL", [](Config& c) -> int& { return c.graphics.DRAWLEVEL; }},
    {"HARD_TL", [](Config& c) -> int& { return c.graphics.HARD_TL; }},
    {"FOG", [](Config& c) -> int& { return c.graphics.FOG; }},
    {"BIT", [](Config& c) -> int& { return c.graphics.BIT; }},
    {"WindowScale", [](Config& c) -> int& { return c.graphics.WindowScale; }},
    {"IntegerScale", [](Config& c) -> int& { return c.graphics.IntegerScale; }},
    {"FPS", [](Config& c) -> int& { return c.FPS; }},
    {"SOUND", [](Config& c) -> int& { return c.SOUND; }},
    {"BGM", [](Config& c) -> int& { return c.BGM; }},
    {"PauseOnFocusLoss", [](Config& c) -> int& { return c.PauseOnFocusLoss; }},
    {"Language", [](Config& c) -> int& { return c.Language; }},
    {"SoundVolume", [](Config& c) -> int& { return c.SoundVolume; }},
    {"MusicVolume", [](Config& c) -> int& { return c.MusicVolume; }},
    {"BallMarks", [](Config& c) -> int& { return c.BallMarks; }},
    {"PresentWait", [](Config& c) -> int& { return c.PresentWait; }},
};

TEST_F(ConfigFile, MissingFileOrKeysGiveTheListedDefaults) {
  EXPECT_EQ(ReadConfig("/nonexistent/folder/config.ini"), Config{});
  EXPECT_EQ(Read("[CONFIG]\n"), Config{});
  // The defaults the player's texts list are the ones a missing key gives.
  std::string listed = "[CONFIG]\n";
  // Writes out each listed default. Reading them back must equal Config{}, so the list and the
  // struct's own initial values cannot drift apart.
  for (const ConfigKey& key : ConfigKeys())
    listed += std::string(key.name) + "=" + std::to_string(key.defaultValue) + "\n";
  EXPECT_EQ(Read(listed), Config{}) << listed;
}

TEST_F(ConfigFile, EachKeyOfItsSectionLandsInItsOwnField) {
  // Distinct values, keys in other cases and with blanks: each lands in its
  // field and nowhere else; the same key in another section counts for nothing.
  std::string contents = "[Other]\n";
  // Decoys: all keys set to 1 in a foreign section. The real values start at 100, so a leaked one
  // is easy to tell.
  for (const Field& field : kFields) contents += std::string(field.key) + "=1\n";
  contents += "[config]\n";
  Config expected;
  int value = 100;
  for (const Field& field : kFields) {
    std::string key = field.key;
    // The parity of the value picks the case: Width gets 100 and is written WIDTH, Height gets 101
    // and is written height.
    for (char& c : key) c = static_cast<char>(value % 2 ? std::tolower(c) : std::toupper(c));
    contents += key + " = " + std::to_string(value) + "\n";
    // The increment comes after the value has gone into both the text and the expected field; it
    // also flips the case for the next key.
    field.in(expected) = value++;
  }
  EXPECT_EQ(Read(contents), expected) << contents;
  EXPECT_EQ(std::size(kFields), ConfigKeys().size()) << "a key this test does not place";
}

// The button keys' names, taken as written (without the blanks around them),
// from section KEYS only; the keys compared without regard to case.
TEST_F(ConfigFile, ButtonKeysAreNamesFromTheirOwnSection) {
  Config expected;
  expected.Button1 = "A";
  expected.Button1Second = "Left Shift";
  expected.Button2 = "s";
  // Button2Second stands in the wrong section and is ignored, as is Width under [ keys ]. "Left
  // Shift" keeps its inner blank and loses the two at its end, and of the two Button2 lines the
  // first wins.
  EXPECT_EQ(Read("[CONFIG]\nButton2Second=Tab\n[ keys ]\nbutton1 = A\nBUTTON1SECOND=Left Shift  \n"
                 "Button2=s\nButton2=d\nWidth=800\n"),
            expected);
  Config empty;
  empty.Button2 = "";
  EXPECT_EQ(Read("[KEYS]\nButton2=\n"), empty);
}

TEST_F(ConfigFile, DamagedFilesGiveDefaultsOrTheIntegerRule) {
  struct Case {
    const char* name;
    // A std::string with an explicit length, because the binary row starts with a zero byte that
    // would end a C string.
    std::string contents;
    int width;
    int height;
  };
  // 640 and 480 are the defaults, so they mark a key that was not read, while a key present
  // without digits gives 0. In the dropped-rest row, ';' and 198 x's fill the 199 bytes read, and
  // the "Width=800" after them must not count as a line of its own.
  const Case cases[] = {
      {"no section", "Width=800\n", 640, 480},
      {"garbage values", "[CONFIG]\nWidth=wide\nHeight=12px\n", 0, 12},
      {"duplicated key", "[CONFIG]\nWidth=800\nWidth=1024\n", 800, 480},
      {"negative and huge", "[CONFIG]\nWidth=-5\nHeight=123456789012\n", -5, INT_MAX},
      {"binary", std::string("\x00\xff\xfe[CONFIG\x01]\nWi\x00dth=3\n\x80\x81", 22), 640, 480},
      {"line without equals", "[CONFIG]\nWidth\nHeight=300\n", 640, 300},
      {"very long line", "[CONFIG]\nWidth=" + std::string(5000, '9') + "\nHeight=200\n", INT_MAX,
       200},
      {"rest of a long line dropped", "[CONFIG]\n;" + std::string(198, 'x') + "Width=800\n", 640,
       480},
      {"indented key after another key", "[CONFIG]\nFOG=0\n  Width=800\n", 800, 480},
      {"tab-indented keys", "[CONFIG]\nFOG=0\n\tWidth=800\n \t Height=600\n", 800, 600},
      // A key with no digits after it reads as 0, empty or not.
      {"empty value", "[CONFIG]\nWidth=\nHeight=600\n", 0, 600},
      {"colon is no separator", "[CONFIG]\nWidth:800\nHeight=600\n", 640, 600},
      {"colon inside a value", "[CONFIG]\nWidth=8:00\n", 8, 480},
      {"blanks inside the section's brackets", "[ CONFIG ]\nWidth=800\n[\tconfig]\nHeight=600\n",
       800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Config config = Read(c.contents);
    EXPECT_EQ(config.graphics.Width, c.width);
    EXPECT_EQ(config.graphics.Height, c.height);
  }
}

// A value that is not a number still reads by the integer rule, and the
// player hears of it once, for every key of [CONFIG]; numbers say nothing.
TEST_F(ConfigFile, AValueThatIsNoNumberIsSaidOnceAndReadByTheIntegerRule) {
  const struct {
    const char* line;
    int soundVolume;
    // Null means nothing may be printed. Otherwise the key appears in its listed spelling without
    // blanks: "soundvolume = -" is reported as "SoundVolume=-".
    const char* said;
  } cases[] = {
      {"SoundVolume=abc", 0, "SoundVolume=abc: not a number; SoundVolume reads as 0"},
      {"SoundVolume=", 0, "SoundVolume=: not a number; SoundVolume reads as 0"},
      {"SoundVolume=40%", 40, "SoundVolume=40%: not a number; SoundVolume reads as 40"},
      {"soundvolume = -", 0, "SoundVolume=-: not a number; SoundVolume reads as 0"},
      {"SoundVolume=1.5", 1, "SoundVolume=1.5: not a number; SoundVolume reads as 1"},
      {"SoundVolume=40", 40, nullptr},
      {"SoundVolume= +7 ", 7, nullptr},
      {"SoundVolume=-3", -3, nullptr},
      {"SoundVolume=99999999999", INT_MAX, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Config config;
    // The later line is not read, so it says nothing.
    const std::string said =
        StderrOf([&] { config = Read(std::string("[CONFIG]\n") + c.line + "\nSoundVolume=x\n"); });
    EXPECT_EQ(config.SoundVolume, c.soundVolume);
    EXPECT_EQ(said, c.said ? std::string("vindrel: config.ini [CONFIG] ") + c.said + "\n" : "");
  }
  // Every key of [CONFIG], each once, in the file's order.
  std::string contents = "[CONFIG]\n", expected;
  for (const ConfigKey& key : ConfigKeys()) {
    contents += std::string(key.name) + "=no\n";
    expected += "vindrel: config.ini [CONFIG] " + std::string(key.name) + "=no: not a number; " +
                key.name + " reads as 0\n";
  }
  EXPECT_EQ(StderrOf([&] { Read(contents); }), expected);
}

// A config.ini that is no file to read gives the defaults at once, as a
// missing one does; a regular one is read for its first MiB only.
TEST_F(ConfigFile, WhatIsNoFileToReadGivesTheDefaultsAtOnce) {
  for (const SpecialFileCase& c : kSpecialFiles) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = folder_.Path() / "config.ini";
    ASSERT_TRUE(MakeSpecialFile(c.kind, path));
    // The read runs in a child process, so one that blocks cannot hang the whole test program. The
    // comparison is made there too, and just a word comes back.
    EXPECT_EQ(
        RunInChild([&] { return std::string(ReadConfig(path) == Config{} ? "defaults" : "read"); },
                   5),
        "defaults");
  }
  // The last special file must go first, so that the next Read creates a regular one.
  std::filesystem::remove(folder_.Path() / "config.ini");
  // The heading and the Height line already take 20 bytes, so after this filler the Width line
  // starts 20 bytes past the limit and its default stays.
  const std::string filler(kConfigReadLimit, '\n');
  const Config config = Read("[CONFIG]\nHeight=600\n" + filler + "Width=800\n");
  EXPECT_EQ(config.graphics.Height, 600);
  EXPECT_EQ(config.graphics.Width, 640);
}

TEST(ConfigPath, WorksInADeepCurrentDirectory) {
  const auto saved = std::filesystem::current_path();
  const TempFolder folder;
  std::filesystem::path deep = folder.Path();
  // Each level adds 25 characters and a separator, so 40 levels make 1040, enough for the size
  // check below.
  for (int i = 0; i < 40; ++i) deep /= "a-rather-long-folder-name";
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream("config.ini") << "[CONFIG]\nWidth=720\n";
  const std::string path = ConfigPath();
  const Config config = ReadConfig(path);
  // Goes back before the checks and before TempFolder's destructor, which would otherwise run with
  // the process still inside the folder.
  std::filesystem::current_path(saved);
  EXPECT_GT(path.size(), 1000u);
  EXPECT_EQ(config.graphics.Width, 720);
}

}  // namespace
