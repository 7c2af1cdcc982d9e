// The config.ini that the installed launcher writes on the first start lists
// every key with its default, commented out: as written it changes nothing,
// and neither does any line of it uncommented as it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/config.h"
#include "tests/support/temp_folder.h"

namespace {

// The file as the launcher writes it: the text of its here-document.
std::string WrittenConfig() {
  std::ifstream launcher(VINDREL_LAUNCHER);
  std::stringstream text;
  text << launcher.rdbuf();
  const std::string script = text.str();
  const std::string start = "<<'END_OF_CONFIG'\n", end = "\nEND_OF_CONFIG\n";
  const size_t from = script.find(start), to = script.find(end);
  if (from == std::string::npos || to == std::string::npos) return "";
  return script.substr(from + start.size(), to + 1 - from - start.size());
}

class LauncherConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = WrittenConfig();
    ASSERT_FALSE(text_.empty()) << "no config.ini in " << VINDREL_LAUNCHER;
  }
  Config Read(const std::string& contents) {
    return ReadConfig(folder_.Write("config.ini", contents));
  }

  std::string text_;
  TempFolder folder_;
};

TEST_F(LauncherConfig, ListsEveryKeyCommentedOutWithItsDefault) {
  for (const ConfigKey& key : ConfigKeys()) {
    const std::string line = ";" + std::string(key.name) + "=" + std::to_string(key.defaultValue);
    EXPECT_NE(text_.find("\n" + line + "\n"), std::string::npos) << line;
  }
  EXPECT_EQ(Read(text_), Config{});
  std::string uncommented = text_;
  for (const ConfigKey& key : ConfigKeys()) {
    const std::string commented = "\n;" + std::string(key.name) + "=";
    const size_t at = uncommented.find(commented);
    if (at != std::string::npos) uncommented.erase(at + 1, 1);
  }
  ASSERT_NE(uncommented, text_);
  EXPECT_EQ(Read(uncommented), Config{}) << uncommented;
}

TEST_F(LauncherConfig, AnUncommentedLineTakesEffect) {
  std::string edited = text_;
  const std::string line = ";FPS=0";
  edited.replace(edited.find(line), line.size(), "FPS=3");
  Config expected;
  expected.FPS = 3;
  EXPECT_EQ(Read(edited), expected);
}

// The launcher's first start in a player's locale: Language=1 written
// uncommented unless the locale the C library takes for messages is Japanese,
// built on the machine and UTF-8.
TEST(LauncherLanguage, EnglishUnlessTheMessagesLocaleIsAWorkingJapaneseOne) {
  // A machine with ja_JP.UTF-8 built: C.UTF-8's files under its name, found
  // through LOCPATH; and one with no locale built but C and C.UTF-8.
  const std::filesystem::path system = "/usr/lib/locale/C.utf8";
  if (!std::filesystem::is_directory(system)) GTEST_SKIP() << "no " << system;
  const TempFolder locales, none;
  std::filesystem::copy(system, locales.Path() / "ja_JP.UTF-8",
                        std::filesystem::copy_options::recursive);
  const std::string built = " LOCPATH=" + locales.Path().string();
  const std::string unbuilt = " LOCPATH=" + none.Path().string();
  struct Case {
    std::string locale;  // what the environment sets
    int language;
  };
  const Case cases[] = {
      {"LANG=ja_JP.UTF-8" + built, 0},
      {"LANG=ja_JP.UTF-8" + unbuilt, 1},
      {"LANG=de_DE.UTF-8" + built, 1},
      {"LANG=C" + built, 1},
      {built, 1},  // none set
      {"LANG=POSIX" + built, 1},
      {"LANG=ja" + built, 1},  // a Japanese name, but of no locale built
      {"LANG=ja_JP.UTF-8 LC_ALL=de_DE.UTF-8" + built, 1},
      {"LANG=de_DE.UTF-8 LC_MESSAGES=ja_JP.UTF-8" + built, 0},
      {"LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES=" + built, 0},  // empty ones are passed over
      {"LANG=ja_JP.UTF-8 LC_MESSAGES=C" + built, 1},
      {"LANG=jam_JM.UTF-8" + built, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    TempFolder prefix;
    // An installed layout with a program that only ends.
    std::filesystem::create_directories(prefix.Path() / "games");
    std::filesystem::copy_file(VINDREL_LAUNCHER, prefix.Path() / "games" / "vindrel");
    prefix.Write("libexec/vindrel/vindrel", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(prefix.Path() / "libexec/vindrel/vindrel",
                                 std::filesystem::perms::owner_all);
    const std::string command = "env -i PATH=/usr/bin:/bin XDG_DATA_HOME='" +
                                (prefix.Path() / "data").string() + "' " + c.locale + " sh '" +
                                (prefix.Path() / "games" / "vindrel").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string written = (prefix.Path() / "data/vindrel/config.ini").string();
    std::ifstream in(written);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("\nLanguage=1\n") != std::string::npos, c.language == 1);
    Config expected;
    expected.Language = c.language;
    EXPECT_EQ(ReadConfig(written), expected) << text.str();
  }
}

}  // namespace
