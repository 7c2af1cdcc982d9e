#include "screens/title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/texts.h"
#include "sound/vox_ogg.h"
#include "tests/screens/recording_music_player.h"
#include "tests/screens/screen_pixels.h"
#include "tests/support/harness.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

namespace {

using harness::Harness;

// From the title (entered in frame 0, button 1 up) a tap in frame 1 begins a
// game; F9 ends it at once and a tap leaves the game-over screen.
void BeginAndLeaveOneGame(Harness& h) {
  h.Hold(Key::Z, 1, 2);
  h.Hold(Key::F9, 3, 4);
  h.Hold(Key::Z, 6, 7);
  while (h.frame() < 7) ASSERT_EQ(h.Frame(), 0);
  ASSERT_EQ(h.game.scene, SceneTitle);
}

TEST(TitleMusic, CallsWhenAGameBeginsAndEnds) {
  const struct {
    const char* what;
    bool player, musicOff;
    std::vector<std::string> calls;
  } cases[] = {
      {"music on",
       true,
       false,
       {"PrepareTrack", "SetPosition 0.000000", "SetVolume 10", "StartTrack", "StopTrack"}},
      {"BGM 0: never readied nor started, still rewound and stopped",
       true,
       true,
       {"SetPosition 0.000000", "StopTrack"}},
      {"no music module", false, false, {}},
  };
  for (const auto& c : cases) {
    RecordingMusicPlayer music;
    voxOgg.player = c.player ? &music : nullptr;
    {
      Harness h;
      voxOgg.musicOff = c.musicOff;  // as the start-up sets it, after the reset
      BeginAndLeaveOneGame(h);
    }
    voxOgg.player = nullptr;
    voxOgg.musicOff = false;
    EXPECT_EQ(music.calls, c.calls) << c.what;
  }
}

TEST(TitleImage, MissingImageLeavesABlackTitleThatStillBeginsAGame) {
  // Images with the game's data but without title/1.bmp.
  ScopedCurrentDir images;
  std::filesystem::create_directory_symlink(std::filesystem::absolute(GameDir()) / "data",
                                            images.Path() / "data");
  harness::Options options;
  options.imageFolder = images.Path().string();
  Harness h(options);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(h.Frame(), 0);
    EXPECT_EQ(h.game.titleImage[0], '\0');
    EXPECT_EQ(NonBlackPicturePixels(*h.graphics), 0) << "frame " << frame;
  }
  // The count has to rise above 0 once play begins, which also shows that the zeros before it were
  // not due to a blind pixel check.
  h.Hold(Key::Z, 3, 4);
  ASSERT_EQ(h.Frame(), 0);
  EXPECT_EQ(h.game.scene, ScenePlay);
  EXPECT_GT(NonBlackPicturePixels(*h.graphics), 0) << "the first play frame";
}

// What the title says of a shared run's link that holds no run: its line in
// either language, and nothing else of the title moved; gone once the title
// is left for a run.
TEST(TitleSharedRunLine, SaidUnderTheRecordUntilARunStarts) {
  Harness h;
  for (int frame = 0; frame < 2; ++frame) ASSERT_EQ(h.Frame(), 0);
  const std::vector<uint32_t> plain = h.graphics->ReadPixels();
  ASSERT_GT(NonBlackPicturePixels(*h.graphics), 0) << "the title image";
  std::vector<uint32_t> said[2];
  for (const Language in : {Japanese, English}) {
    SCOPED_TRACE(in == Japanese ? "Japanese" : "English");
    SetLanguage(in);
    title::sharedRunRefused = true;
    ASSERT_EQ(h.Frame(), 0);
    const std::vector<uint32_t>& shown = said[in] = h.graphics->ReadPixels();
    int lit = 0, inItsColour = 0, movedElsewhere = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const int y = static_cast<int>(i / 640);
      const bool onTheLine = y >= kSharedRunLineY && y <= kSharedRunLineY + kSharedRunLineHeight;
      lit += onTheLine && shown[i] != plain[i];
      inItsColour += onTheLine && shown[i] == kSharedRunLineColour;
      movedElsewhere += !onTheLine && shown[i] != plain[i];
    }
    EXPECT_GT(lit, 1000);
    EXPECT_GT(inItsColour, 0);
    EXPECT_EQ(movedElsewhere, 0);
  }
  EXPECT_FALSE(said[Japanese] == said[English]);
  SetLanguage(Japanese);
  // A run started and given up at once, the game-over screen left.
  const int start = h.frame();
  h.Hold(Key::Z, start, start + 1);
  h.Hold(Key::F9, start + 2, start + 3);
  h.Hold(Key::Z, start + 5, start + 6);
  while (h.frame() < start + 8) ASSERT_EQ(h.Frame(), 0);
  ASSERT_EQ(h.game.scene, SceneTitle);
  EXPECT_FALSE(title::sharedRunRefused);
  EXPECT_TRUE(h.graphics->ReadPixels() == plain) << "the title as without the line";
}

}  // namespace
