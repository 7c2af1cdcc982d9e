// Sounds are opened from the current folder, then from the program's folder,
// then from an installed game's data folder: a game started from anywhere has
// its sounds, and a file put in the current folder is still the one played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_name.h"
#include "base/game_files.h"
#include "sound/direct_sound.h"
#include "tests/sound/sound_files.h"

namespace {

using wav::Tone;

class SoundFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sound.Initialize(), 0);
    // Laid out as an installed game: <prefix>/libexec/vindrel/ and its data folder.
    std::filesystem::create_directories(programFolder);
    sound.programFolder = programFolder.string() + "/";
    std::filesystem::current_path(current.Path());
  }
  void TearDown() override { std::filesystem::current_path(startFolder); }

  const std::filesystem::path startFolder = std::filesystem::current_path();
  TempFolder current, prefix;
  const std::filesystem::path programFolder = prefix.Path() / "libexec/vindrel";
  const std::filesystem::path dataFolder = prefix.Path() / "share/games/vindrel";
  CDirectSound sound;
};

TEST_F(SoundFolders, CurrentFolderFirstThenTheProgramsFolderThenTheDataFolder) {
  const std::string good = Tone(1, 8000, 8, 0.05);
  const std::string notWave = "not a sound";
  struct Case {
    const char* name;
    const std::string* inCurrent;
    const std::string* inProgram;
    const std::string* inData;
    int expected;
  };
  const Case cases[] = {
      {"only beside the program", nullptr, &good, nullptr, 0},
      {"only in the current folder", &good, nullptr, nullptr, 0},
      {"only in the data folder", nullptr, nullptr, &good, 0},
      // The first folder's file is the one opened, even when it is no sound.
      {"current and program, the current one damaged", &notWave, &good, nullptr, 2},
      {"current and data, the current one damaged", &notWave, nullptr, &good, 2},
      {"program and data, the program's damaged", nullptr, &notWave, &good, 2},
      {"none", nullptr, nullptr, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(current.Path() / "data");
    std::filesystem::remove_all(programFolder / "data");
    std::filesystem::remove_all(dataFolder / "data");
    if (c.inCurrent) current.Write("data/coin04.wav", *c.inCurrent);
    if (c.inProgram) prefix.Write("libexec/vindrel/data/coin04.wav", *c.inProgram);
    if (c.inData) prefix.Write("share/games/vindrel/data/coin04.wav", *c.inData);
    EXPECT_EQ(sound.LoadWave(kGreenSound), c.expected);
    // The slot keeps the game's own name wherever the file came from.
    EXPECT_EQ(sound.FindSlot(kGreenSound), c.expected == 0 ? 0 : -1);
    sound.ReleaseAll();
  }
}

TEST(SoundPath, AbsoluteNamesAreTakenAsTheyAre) {
  TempFolder program;
  program.Write("tmp/x.wav", "");
  EXPECT_EQ(SoundPath("/tmp/x.wav", program.Slashed()), "/tmp/x.wav");
  EXPECT_EQ(SoundPath("data\\none.wav", program.Slashed()), "data/none.wav");
}

}  // namespace
