// Sounds are opened from the current folder, and from the program's folder
// when the current one does not have them: a game started from anywhere has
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
    sound.programFolder = program.Slashed();
    std::filesystem::current_path(current.Path());
  }
  void TearDown() override { std::filesystem::current_path(startFolder); }

  const std::filesystem::path startFolder = std::filesystem::current_path();
  TempFolder current, program;
  CDirectSound sound;
};

TEST_F(SoundFolders, CurrentFolderFirstThenTheProgramsFolder) {
  const std::string good = Tone(1, 8000, 8, 0.05);
  const std::string notWave = "not a sound";
  struct Case {
    const char* name;
    const std::string* inCurrent;
    const std::string* inProgram;
    int expected;
  };
  const Case cases[] = {
      {"only beside the program", nullptr, &good, 0},
      {"only in the current folder", &good, nullptr, 0},
      // The current folder's file is the one opened, even when it is no sound.
      {"both, the current one damaged", &notWave, &good, 2},
      {"neither", nullptr, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(current.Path() / "data");
    std::filesystem::remove_all(program.Path() / "data");
    if (c.inCurrent) current.Write("data/coin04.wav", *c.inCurrent);
    if (c.inProgram) program.Write("data/coin04.wav", *c.inProgram);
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
