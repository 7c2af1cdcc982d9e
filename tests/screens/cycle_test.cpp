// The game's whole cycle, headless: logo, title, a run, game over, the title
// again, a second run, and Escape.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/game_files.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "screens/run_start.h"
#include "sound/vox_ogg.h"
#include "tests/screens/recording_music_player.h"
#include "tests/screens/screen_pixels.h"
#include "tests/support/harness.h"

namespace {

using harness::Harness;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;

class ScreensCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    voxOgg.player = &music;
    voxOgg.musicOff = false;
  }
  void TearDown() override {
    voxOgg.player = nullptr;
    voxOgg.musicOff = false;
  }

  // Runs frames until the harness has run `frames` of them in all.
  static void RunUntil(Harness& h, int frames) {
    while (h.frame() < frames) ASSERT_EQ(h.Frame(), 0) << "frame " << h.frame();
  }

  RecordingMusicPlayer music;
};

// Pixels of the record line that differ from the title image with `text`
// drawn at the record's place. Leaves the reference picture in the buffer.
int RecordLineDifferences(CDirectGraphics& graphics, const char* text) {
  const std::vector<uint32_t> shown = graphics.ReadPixels();
  graphics.Clear(kBlack);
  graphics.BeginScene();
  graphics.DrawSprite(graphics.GetTexture(kTitleImage), 0, 0, {0, 0, 640, 480}, kWhite);
  graphics.DrawLargeText(2, 420, text);
  graphics.EndScene();
  const std::vector<uint32_t> expected = graphics.ReadPixels();
  int differences = 0;
  for (std::size_t i = 420 * 640; i < 436 * 640; ++i) differences += shown[i] != expected[i];
  return differences;
}

// "GAME OVER!!" in the 64-pixel font: white strokes, and a pure red shadow
// that shows only 5 pixels below a white stroke pixel.
struct GameOverText {
  int white = 0, red = 0, redWithoutWhiteAbove = 0;
};
GameOverText FindGameOverText(CDirectGraphics& graphics) {
  const std::vector<uint32_t> pixels = graphics.ReadPixels();
  GameOverText found;
  for (int y = 150; y < 150 + 64 + 5; ++y) {
    for (int x = 120; x < 640; ++x) {
      const uint32_t p = pixels[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
      found.white += p == kWhite;
      if (p == kRed) {
        ++found.red;
        found.redWithoutWhiteAbove +=
            pixels[static_cast<std::size_t>(y - 5) * 640 + static_cast<std::size_t>(x)] != kWhite;
      }
    }
  }
  return found;
}

std::vector<unsigned char> ScoreFile() {
  std::ifstream in(kRecordFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Taps button 1 in frame `tap` on the title; the run starts and shows its first
// play frame in that frame, and frame tap + n runs the play update that sees
// playFrames n.
// The figure drives a 200-pixel square, well inside the field and longer than
// its trail lives, and F9 ends the run after `runFrames` play frames with
// button 1 held through the end of the run.
int ScriptRun(Harness& h, int tap, int runFrames) {
  h.Hold(Key::Z, tap, tap + 1);
  const int play = tap;
  for (int n = 100; n < runFrames; n += 100) h.Hold(Key::Z, play + n, play + n + 1);
  h.Hold(Key::F9, play + runFrames, play + runFrames + 1);
  return play + runFrames;
}

TEST_F(ScreensCycle, LogoTitlePlayGameOverTitleAndEscape) {
  Harness h;  // a fresh working folder: no score.dat
  h.graphics->LoadTexture(kLogoImage);
  h.game.scene = SceneLogo;
  ASSERT_FALSE(std::filesystem::exists(kRecordFileName));

  // Button 1 held from the start skips the logo on its 70th frame; the title
  // then waits for the release and a new press.
  h.Hold(Key::Z, 0, 100);
  RunUntil(h, 69);
  EXPECT_EQ(h.game.scene, SceneLogo);
  RunUntil(h, 70);
  EXPECT_EQ(h.game.scene, SceneTitle);
  EXPECT_EQ(NonBlackPicturePixels(*h.graphics), 0) << "first title frame, before its image";
  RunUntil(h, 71);
  EXPECT_GT(NonBlackPicturePixels(*h.graphics), 0) << "title image";
  EXPECT_EQ(RecordLineDifferences(*h.graphics, "RECORD 00:10.00"), 0);
  EXPECT_GT(RecordLineDifferences(*h.graphics, "RECORD 00:10.01"), 0);  // the check can tell
  RunUntil(h, 110);
  EXPECT_EQ(h.game.scene, SceneTitle) << "held, released, not pressed again";
  EXPECT_EQ(music.calls, (std::vector<std::string>{"PrepareTrack"})) << "readied, not started";

  // First run: 600 play frames equal the default record and set none.
  const int firstEnd = ScriptRun(h, 110, 600);
  RunUntil(h, 111);
  EXPECT_EQ(h.game.scene, ScenePlay) << "the tap's own frame starts the run";
  EXPECT_EQ(currentRun.playFrames, 1);
  EXPECT_EQ(currentRun.timer, 999);
  EXPECT_EQ(h.game.titleImage[0], '\0');
  EXPECT_EQ(music.calls, (std::vector<std::string>{"PrepareTrack", "SetPosition 0.000000",
                                                   "SetVolume 10", "StartTrack"}));
  EXPECT_GT(RecordLineDifferences(*h.graphics, "RECORD 00:10.00"), 0) << "the field, not the title";
  RunUntil(h, firstEnd);
  ASSERT_EQ(h.game.scene, ScenePlay) << "the figure died at playFrames " << currentRun.playFrames;
  EXPECT_EQ(FindGameOverText(*h.graphics).red, 0);
  h.Hold(Key::Z, firstEnd, firstEnd + 20);
  RunUntil(h, firstEnd + 1);
  ASSERT_EQ(h.game.scene, SceneGameOver);
  EXPECT_EQ(currentRun.playFrames, 600);
  const GameOverText text = FindGameOverText(*h.graphics);  // drawn in the frame of the switch
  EXPECT_GT(text.white, 200);
  EXPECT_GT(text.red, 50);
  EXPECT_EQ(text.redWithoutWhiteAbove, 0);
  RunUntil(h, firstEnd + 2);  // the game-over screen's first update compares
  EXPECT_EQ(record, 600u);
  EXPECT_FALSE(std::filesystem::exists(kRecordFileName));

  // Button 1 held through the death keeps the screen until pressed anew.
  RunUntil(h, firstEnd + 30);
  EXPECT_EQ(h.game.scene, SceneGameOver);
  h.Hold(Key::Z, firstEnd + 30, firstEnd + 31);
  RunUntil(h, firstEnd + 31);
  EXPECT_EQ(h.game.scene, SceneTitle);
  EXPECT_EQ(music.calls.back(), "StopTrack");

  // Second run, the same path one frame longer: a new record, saved at once.
  const int secondStart = firstEnd + 40;
  const int secondEnd = ScriptRun(h, secondStart, 601);
  RunUntil(h, secondEnd);
  ASSERT_EQ(h.game.scene, ScenePlay) << "the figure died at playFrames " << currentRun.playFrames;
  RunUntil(h, secondEnd + 2);
  ASSERT_EQ(h.game.scene, SceneGameOver);
  EXPECT_EQ(currentRun.playFrames, 601);
  EXPECT_EQ(record, 601u);
  EXPECT_EQ(ScoreFile(), (std::vector<unsigned char>{0x59, 0x02, 0x00, 0x00}));
  h.Hold(Key::Z, secondEnd + 30, secondEnd + 31);
  RunUntil(h, secondEnd + 32);
  EXPECT_EQ(h.game.scene, SceneTitle);
  EXPECT_EQ(RecordLineDifferences(*h.graphics, "RECORD 00:10.01"), 0);

  EXPECT_EQ(music.calls, (std::vector<std::string>{
                             "PrepareTrack", "SetPosition 0.000000", "SetVolume 10", "StartTrack",
                             "StopTrack", "PrepareTrack", "SetPosition 0.000000", "SetVolume 10",
                             "StartTrack", "StopTrack", "PrepareTrack"}));

  // Escape on the title ends the program in that frame.
  h.Hold(Key::Escape, h.frame(), h.frame() + 1);
  EXPECT_EQ(h.Frame(), 1);
  EXPECT_EQ(h.game.scene, SceneQuit);
}

}  // namespace
