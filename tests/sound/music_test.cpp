#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "base/game_files.h"
#include "music_module/music_player.h"
#include "sound/direct_sound.h"
#include "sound/vox_ogg.h"
#include "tests/sound/sound_files.h"
#include "tests/support/child_process.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_env.h"

namespace {

// A 0.4-second Ogg Vorbis tone made with sox for these tests.
std::string ToneOgg() {
  std::ifstream file(FixturesDir() + "/sound/tone.ogg", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The mixer plays in real time: waits until the condition holds, however long
// the machine takes (up to half a minute).
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The game's set-up with the real module: the sound object opens the mixer,
// the holder loads the module, the player comes from its factory, and the
// current folder holds data/bgm01.ogg.
class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sound->Initialize(), 0);
    ASSERT_NE(holder->library, nullptr) << "the music module is built into " << GameDir();
    holder->CreatePlayer();
    ASSERT_NE(holder->player, nullptr);
    player = holder->player;
    folder.Write("data/bgm01.ogg", ToneOgg());
    std::filesystem::current_path(folder.Path());
  }
  void TearDown() override { std::filesystem::current_path(startFolder); }

  // The game's shutdown order: sound object, then the player's last calls,
  // then the module goes.
  void ShutDown() {
    sound.reset();
    player->CloseTrack();
    player->DeletePlayer();
    holder->player = nullptr;
    holder.reset();
  }

  const std::filesystem::path startFolder = std::filesystem::current_path();
  TempFolder folder;
  std::unique_ptr<CDirectSound> sound = std::make_unique<CDirectSound>();
  std::unique_ptr<CVoxOgg> holder = std::make_unique<CVoxOgg>(GameDir() + "/" + kMusicModuleName);
  MusicPlayer* player = nullptr;
};

TEST_F(Music, GamesStartAndStopTheTrackFromItsBeginning) {
  for (bool musicOff : {false, true}) {
    SCOPED_TRACE(musicOff ? "BGM 0" : "BGM 1");
    ASSERT_EQ(player->OpenTrack(kMusicFile), 0);
    EXPECT_NEAR(player->GetLength(), 0.4f, 0.05f);
    for (int game = 0; game < 2; ++game) {
      // The title readies the track: nothing plays, and the mixer's volume
      // stays as it was.
      if (!musicOff) {
        const int volume = Mix_VolumeMusic(-1);
        EXPECT_EQ(player->PrepareTrack(), 0);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(Mix_VolumeMusic(-1), volume);
      }
      // A game begins.
      player->SetPosition(0.0f);
      if (!musicOff) {
        player->SetVolume(10);
        player->StartTrack();
      }
      EXPECT_EQ(Mix_PlayingMusic(), musicOff ? 0 : 1);
      if (!musicOff) {
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * 3 / 8);  // full volume
        float last = player->GetPosition();
        EXPECT_LT(last, 0.2f);  // from the beginning, also the second time
        // At its end the track starts over.
        EXPECT_TRUE(WaitFor([&] {
          const float now = player->GetPosition();
          const bool over = now + 0.1f < last;
          last = now;
          return over;
        }));
        EXPECT_EQ(player->IsPlaying(), 1);
      }
      // The game-over screen is left.
      player->StopTrack();
      EXPECT_EQ(Mix_PlayingMusic(), 0);
      EXPECT_EQ(player->IsPlaying(), 0);
    }
  }
  player->StartTrack();  // still playing at shutdown: the last calls stop it
  ShutDown();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Music, VolumeLevelsMapOntoTheMixer) {
  ASSERT_EQ(player->OpenTrack(kMusicFile), 0);
  player->StartTrack();
  // Full volume is three eighths of the mixer's range, leaving room for the effects.
  constexpr int kFull = MIX_MAX_VOLUME * 3 / 8;
  const std::pair<int, int> levels[] = {{10, kFull}, {5, kFull / 2}, {0, 0}, {-3, 0}, {99, kFull}};
  for (const auto& [level, mixer] : levels) {
    player->SetVolume(level);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixer) << level;
  }
  ShutDown();
}

// MusicVolume scales every level the game sets, before the track starts or
// while it plays; at 0 the track plays on, silent.
TEST_F(Music, MixLevelScalesEveryVolumeAndASilentTrackPlaysOn) {
  ASSERT_EQ(player->OpenTrack(kMusicFile), 0);
  constexpr int kFull = MIX_MAX_VOLUME * 3 / 8;
  player->SetMixLevel(50);
  player->SetVolume(10);
  player->StartTrack();
  EXPECT_EQ(Mix_VolumeMusic(-1), kFull / 2);
  struct Case {
    int percent, level, mixer;
  };
  const Case cases[] = {{100, 10, kFull},    {100, 5, kFull / 2}, {50, 5, kFull / 4},
                        {25, 10, kFull / 4}, {0, 10, 0},          {-1, 10, 0},
                        {300, 10, kFull}};
  for (const Case& c : cases) {
    player->SetMixLevel(c.percent);
    player->SetVolume(c.level);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.percent << "% of level " << c.level;
  }
  player->SetMixLevel(0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(player->IsPlaying(), 1);
  ShutDown();
}

TEST_F(Music, OperationsTheGameNeverCalls) {
  ASSERT_EQ(player->OpenTrack(kMusicFile), 0);
  player->StartTrack();
  player->PauseTrack();
  EXPECT_EQ(player->IsPlaying(), 0);
  player->ResumeTrack();
  EXPECT_EQ(player->IsPlaying(), 1);
  player->SetPosition(0.3f);
  EXPECT_GE(player->GetPosition(), 0.25f);
  player->StopTrack();
  player->SetLooping(0);
  player->SetPosition(0.0f);
  player->StartTrack();
  EXPECT_EQ(player->IsPlaying(), 1);
  EXPECT_TRUE(WaitFor([&] { return player->IsPlaying() == 0; }));  // played once to its end
  ShutDown();
}

TEST_F(Music, TrackThatDoesNotOpenLeavesTheGameSilent) {
  folder.Write("data/bad.ogg", "OggS but not really");
  for (const char* name : {"data\\bad.ogg", "data\\none.ogg"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(player->OpenTrack(name), 0);
    player->SetPosition(0.0f);
    player->SetVolume(10);
    player->StartTrack();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(player->GetLength(), 0.0f);
    player->StopTrack();
  }
  ShutDown();
}

// A track named before its file is there (the browser's page fetches the
// music while the logo runs) stays silent until the file comes, then plays
// at the next start.
TEST_F(Music, ATrackNamedBeforeItsFileCameStartsOnceTheFileIsThere) {
  std::filesystem::remove(folder.Path() / "data/bgm01.ogg");
  EXPECT_EQ(player->OpenTrack(kMusicFile), -1);
  EXPECT_EQ(player->StartTrack(), -1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  folder.Write("data/bgm01.ogg", ToneOgg());
  EXPECT_EQ(player->StartTrack(), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_NEAR(player->GetLength(), 0.4f, 0.05f);
  ShutDown();
}

// Music that is no file to read leaves the game silent at once.
TEST_F(Music, MusicThatIsNoFileToReadFailsAtOnce) {
  for (const SpecialFileCase& c : kSpecialFiles) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(MakeSpecialFile(c.kind, folder.Path() / "data/bgm01.ogg"));
    EXPECT_EQ(RunInChild([&] { return std::to_string(player->OpenTrack(kMusicFile)); }, 5), "-1");
  }
  ShutDown();
}

TEST(MusicModule, MissingModuleOrFactoryIsReportedOnce) {
  struct Case {
    const char* module;
    const char* says;
  };
  const Case cases[] = {{"/nonexistent/libvox.so", "did not load"},
                        {"libm.so.6", "has no " VOX_FACTORY_NAME}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    testing::internal::CaptureStderr();
    {
      CVoxOgg holder(c.module);
      holder.CreatePlayer();
      holder.CreatePlayer();
      EXPECT_EQ(holder.player, nullptr);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("without music"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

}  // namespace
