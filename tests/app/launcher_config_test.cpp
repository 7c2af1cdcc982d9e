// The config.ini that the installed launcher writes on the first start lists
// every key with its default, commented out: as written it changes nothing,
// and neither does any line of it uncommented as it stands.
#include <gtest/gtest.h>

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

}  // namespace
