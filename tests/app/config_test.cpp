/*
 * Checks how settings are read from an INI file, first the integer rule alone, then whole files.
 * The fixture writes each text to a temporary config.ini and passes it through ReadConfig, so file
 * reading is covered too. The cases keep two outcomes apart: an absent or malformed key keeps its
 * default, while a key whose value has no digits gives 0.
 */
#include "app/config.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

class ConfigFile : public ::testing::Test {
 protected:
  Config Read(const std::string& contents) {
    return ReadConfig(folder_.Write("config.ini", contents));
  }

  TempFolder folder_;
};

TEST(ParseIniInteger, FollowsTheIntegerRule) {
  struct Case {
    const char* text;
    int value;
  };
  // Reading stops at the first character that does not fit, so "12abc" gives 12 and "0x10" gives
  // 0. Values beyond int are clamped, not wrapped, and the two exact limits pass unchanged.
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

TEST_F(ConfigFile, MissingFileGivesTheDefaults) {
  const Config config = ReadConfig("/nonexistent/folder/config.ini");
  const GraphicsConfig& g = config.graphics;
  EXPECT_EQ(g.Width, 640);
  EXPECT_EQ(g.Height, 480);
  EXPECT_EQ(g.FullScreen, 0);
  EXPECT_EQ(g.VSYNC_WAIT, 1);
  EXPECT_EQ(g.D3DX_SPRITE, 0);
  EXPECT_EQ(g.DRAWLEVEL, 0);
  EXPECT_EQ(g.HARD_TL, 0);
  EXPECT_EQ(g.FOG, 1);
  EXPECT_EQ(g.BIT, 0);
  EXPECT_EQ(g.savedRefreshRate, 0);
  EXPECT_EQ(g.WindowScale, 1);
  EXPECT_EQ(g.IntegerScale, 0);
  EXPECT_EQ(config.FPS, 0);
  EXPECT_EQ(config.SOUND, 1);
  EXPECT_EQ(config.BGM, 1);
  EXPECT_EQ(config.PauseOnFocusLoss, 1);
}

TEST_F(ConfigFile, ReadsEveryKeyOfItsSection) {
  // Each value differs from its default in the test above, so a key that was skipped shows up. The
  // Width under [Other] must not count, and the mixed case and the blanks around an equals sign
  // must not matter.
  const Config config = Read(
      "[Other]\nWidth=1\n"
      "[config]\nwidth=800\nHeight = 600\nFullScreen=1\nVSYNC_WAIT=0\nD3DX_SPRITE=1\n"
      "DRAWLEVEL=1\nHARD_TL=2\nFOG=0\nBIT=1\nFPS=5\nSOUND=2\nBGM=0\npauseonfocusloss=0\n"
      "windowscale=0\nIntegerScale=3\n");
  const GraphicsConfig& g = config.graphics;
  EXPECT_EQ(g.Width, 800);
  EXPECT_EQ(g.Height, 600);
  EXPECT_EQ(g.FullScreen, 1);
  EXPECT_EQ(g.VSYNC_WAIT, 0);
  EXPECT_EQ(g.D3DX_SPRITE, 1);
  EXPECT_EQ(g.DRAWLEVEL, 1);
  EXPECT_EQ(g.HARD_TL, 2);
  EXPECT_EQ(g.FOG, 0);
  EXPECT_EQ(g.BIT, 1);
  EXPECT_EQ(g.WindowScale, 0);
  EXPECT_EQ(g.IntegerScale, 3);
  EXPECT_EQ(config.FPS, 5);
  EXPECT_EQ(config.SOUND, 2);
  EXPECT_EQ(config.BGM, 0);
  EXPECT_EQ(config.PauseOnFocusLoss, 0);
}

TEST_F(ConfigFile, DamagedFilesGiveDefaultsOrTheIntegerRule) {
  struct Case {
    const char* name;
    std::string contents;
    int width;
    int height;
  };
  // The first of two equal keys wins, so Width stays 800. In the dropped-rest case the filler is
  // 199 characters long; a reader that took what follows as a new line would find Width=800 there.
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

TEST(ConfigPath, WorksInADeepCurrentDirectory) {
  const auto saved = std::filesystem::current_path();
  const TempFolder folder;
  std::filesystem::path deep = folder.Path();
  // Forty names of 25 characters, each with a slash, add 1040 characters, enough for the length
  // check below.
  for (int i = 0; i < 40; ++i) deep /= "a-rather-long-folder-name";
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  // The temporary stream closes at the end of this statement, so the text is on file before
  // ReadConfig opens it.
  std::ofstream("config.ini") << "[CONFIG]\nWidth=720\n";
  const std::string path = ConfigPath();
  const Config config = ReadConfig(path);
  // The working folder belongs to the whole process, so it is restored before the checks and
  // before the temporary folder goes out of scope.
  std::filesystem::current_path(saved);
  EXPECT_GT(path.size(), 1000u);
  EXPECT_EQ(config.graphics.Width, 720);
}

}  // namespace
