// Watching the record's replay from the title: button 2 plays it when there
// is one, button 1 or Escape stops it, it ends on its game-over screen and
// then the title, and it never compares or saves a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/app_context.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "replay/record_replay.h"
#include "replay/session.h"
#include "replay/state_digest.h"
#include "screens/game_over.h"
#include "screens/run_start.h"
#include "tests/support/harness.h"
#include "tests/support/stderr_capture.h"

namespace replay {
namespace {

namespace fs = std::filesystem;

std::string Contents(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "REPLAY" is drawn in its own colour in the top right corner.
int LabelPixels(harness::Harness& h) {
  const std::vector<uint32_t> pixels = h.graphics->ReadPixels();
  int count = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 560; x < 640; ++x) count += pixels[static_cast<size_t>(y) * 640 + x] == 0xFFFFFF7F;
  return count;
}

// A run of 1000 frames, a new record over the default 600, played from the
// title and left on the game-over screen with button 1.
class Watch : public testing::Test {
 protected:
  void SetUp() override {
    h.SquareLoop(0, 1000);
    h.StartPlay();
    while (h.game.scene == ScenePlay) live.push_back(Step());
    EXPECT_EQ(record, 1000u);  // saved as the run ends
    h.Hold(Key::Z, h.frame() + 2, h.frame() + 3);
    while (h.game.scene != SceneTitle) Step();
    Step();
    ASSERT_TRUE(fs::exists(kReplayFileName));
  }

  uint64_t Step() {
    h.Frame();
    return RunDigest(currentRun);
  }
  void Tap(Key key) { h.Hold(key, h.frame(), h.frame() + 1); }
  // A lower record in memory and in score.dat, for a run to beat.
  static void LowerRecord(uint32_t frames) {
    record = frames;
    const char bytes[4] = {static_cast<char>(frames), static_cast<char>(frames >> 8), 0, 0};
    std::ofstream(kRecordFileName, std::ios::binary).write(bytes, 4);
  }
  // As a new start of the program finds the files.
  void StartAgain() {
    LoadRecord();
    LoadRecordReplay();
  }

  harness::Harness h;
  std::vector<uint64_t> live;
};

TEST_F(Watch, Button2PlaysTheRecordsReplayWithItsLabelThenTheGameOverAndTheTitle) {
  StartAgain();
  ASSERT_TRUE(recordReplay);
  Tap(Key::X);
  Step();  // leaves the title and starts the run
  EXPECT_EQ(h.game.scene, ScenePlay);
  EXPECT_TRUE(session.Replaying());
  std::vector<uint64_t> replayed;
  while (h.game.scene == ScenePlay) replayed.push_back(Step());
  EXPECT_EQ(replayed, live);
  EXPECT_GT(LabelPixels(h), 10);
  EXPECT_EQ(h.game.scene, SceneGameOver);
  int gameOverFrames = 0;
  while (h.game.scene == SceneGameOver && gameOverFrames < 1000) {
    Step();
    ++gameOverFrames;
  }
  EXPECT_EQ(gameOverFrames, 180);  // three seconds, then the title
  EXPECT_EQ(h.game.scene, SceneTitle);
  EXPECT_FALSE(session.Replaying());
  EXPECT_FALSE(game_over::entered);
  Step();
  EXPECT_EQ(LabelPixels(h), 0);
}

TEST_F(Watch, WithoutAReplayOrWithOneOfAnotherRunButton2DoesNothing) {
  const std::string kept = Contents(kRecordFileName);
  struct Case {
    const char* what;
    void (*change)();
  };
  const Case cases[] = {
      {"no score.rpl", [] { fs::remove(kReplayFileName); }},
      {"a record of another length", [] { std::ofstream(kRecordFileName) << "\x10\x0E"; }},
      {"a damaged score.rpl", [] { std::ofstream(kReplayFileName, std::ios::app) << 'x'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    StartAgain();
    EXPECT_FALSE(recordReplay);
    Tap(Key::X);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(h.game.scene, SceneTitle);
    EXPECT_FALSE(session.Replaying());
    std::ofstream(kRecordFileName, std::ios::binary) << kept;
  }
}

TEST_F(Watch, Button1OrEscapeStopsItForTheTitle) {
  for (Key stop : {Key::Z, Key::Space, Key::Escape}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Tap(Key::X);
    for (int i = 0; i < 300; ++i) Step();
    ASSERT_TRUE(session.Replaying());
    // Held for a while: Escape that stopped a replay never ends the program.
    h.Hold(stop, h.frame(), h.frame() + 20);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(h.Frame(), 0);
    EXPECT_EQ(h.game.scene, SceneTitle);
    EXPECT_FALSE(session.Replaying());
  }
  h.joystick->present = true;
  for (bool platform::PadButtons::*stop :
       {&platform::PadButtons::start, &platform::PadButtons::button1}) {
    Tap(Key::X);
    for (int i = 0; i < 300; ++i) Step();
    ASSERT_TRUE(session.Replaying());
    h.joystick->buttons.*stop = true;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(h.Frame(), 0);
    h.joystick->buttons = {};
    EXPECT_EQ(h.game.scene, SceneTitle);
    EXPECT_FALSE(session.Replaying());
    Step();
  }
  // The page's on-screen buttons, for a touch screen.
  for (const auto stop : {CDirectInput::TouchButton::Button1, CDirectInput::TouchButton::Pause}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Tap(Key::X);
    for (int i = 0; i < 300; ++i) Step();
    ASSERT_TRUE(session.Replaying());
    h.input->TouchEvent(stop, true);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(h.Frame(), 0);
    h.input->TouchEvent(stop, false);
    EXPECT_EQ(h.game.scene, SceneTitle);
    EXPECT_FALSE(session.Replaying());
    Step();
  }
  Tap(Key::Escape);  // once let go, Escape on the title ends the program again
  EXPECT_NE(h.Frame(), 0);
}

// A tap of button 2 on the title plays the replay whether or not button 1
// is still held from the screen before (here from stopping a replay), and
// whether it lasts a frame or goes down and up between two frames.
TEST_F(Watch, Button2TappedOnTheTitleCountsWhileButton1IsStillHeldOrNot) {
  for (const bool button1Held : {false, true}) {
    for (const bool withinAFrame : {false, true}) {
      SCOPED_TRACE(std::string(button1Held ? "button 1 held" : "button 1 let go") +
                   (withinAFrame ? ", a tap within a frame" : ", a tap of a frame"));
      Tap(Key::X);
      for (int i = 0; i < 100; ++i) Step();
      ASSERT_TRUE(session.Replaying());
      const int stop = h.frame();
      h.Hold(Key::Z, stop, stop + (button1Held ? 40 : 1));
      for (int i = 0; i < 10; ++i) Step();
      ASSERT_EQ(h.game.scene, SceneTitle);
      ASSERT_FALSE(session.Replaying());
      if (withinAFrame) {
        h.input->KeyEvent(Key::X, true);
        h.input->KeyEvent(Key::X, false);
      } else {
        Tap(Key::X);
      }
      Step();
      EXPECT_TRUE(session.Replaying());
      EXPECT_EQ(h.game.scene, ScenePlay);
      // Stopped, and button 1 let go, for the next case.
      h.Hold(Key::Z, h.frame(), std::max(h.frame(), stop + 40) + 1);
      while (h.frame() <= stop + 40) Step();
      for (int i = 0; i < 5; ++i) Step();
      ASSERT_EQ(h.game.scene, SceneTitle);
    }
  }
}

TEST_F(Watch, AReplayNeverSetsARecordEvenWhenItBeatsOne) {
  const std::string dat = Contents(kRecordFileName);
  const std::string rpl = Contents(kReplayFileName);
  record = 700;
  Tap(Key::X);
  while (h.game.scene != SceneGameOver) Step();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(record, 700u);
  EXPECT_EQ(Contents(kRecordFileName), dat);
  EXPECT_EQ(Contents(kReplayFileName), rpl);
}

// A replay that cannot go to disk leaves the new record saved, says why once,
// and plays from memory until the program ends.
TEST_F(Watch, AReplayThatCannotBeSavedLeavesTheRecordSavedAndSaysWhy) {
  const struct {
    const char* what;
    const char* folder;
    const char* why;
  } cases[] = {
      {"a folder in score.rpl's place", kReplayFileName, "(it is not a regular file)"},
      {"a folder in its temporary file's place", "score.rpl.tmp",
       "(a folder score.rpl.tmp stands where the new replay is written first; remove that "
       "folder)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRecordReplay();
    fs::remove(kReplayFileName);
    fs::create_directory(c.folder);
    LowerRecord(900);  // beaten by the same 1000 frames
    h.SquareLoop(h.frame(), 1000);
    h.StartPlay();
    const std::string said = StderrOf([&] {
      while (h.game.scene == ScenePlay) Step();
    });
    EXPECT_EQ(record, 1000u);
    EXPECT_EQ(Contents(kRecordFileName), std::string("\xE8\x03\0\0", 4));
    EXPECT_TRUE(fs::is_directory(c.folder));
    EXPECT_NE(
        said.find(std::string("the new record's replay could not be saved in score.rpl ") + c.why),
        std::string::npos)
        << said;
    EXPECT_TRUE(recordReplay);
    // Said once, not at every game over.
    h.Hold(Key::Z, h.frame() + 2, h.frame() + 3);
    while (h.game.scene != SceneTitle) Step();
    LowerRecord(900);
    h.SquareLoop(h.frame(), 1000);
    h.StartPlay();
    EXPECT_EQ(StderrOf([&] {
                while (h.game.scene == ScenePlay) Step();
              }),
              "");
    EXPECT_EQ(record, 1000u);
    h.Hold(Key::Z, h.frame() + 2, h.frame() + 3);
    while (h.game.scene != SceneTitle) Step();
    fs::remove(c.folder);
  }
}

TEST_F(Watch, ARecordThatCannotBeSavedKeepsTheReplayOfTheRecordOnDisk) {
  // Running straight off the field beats a record lowered to 100, in memory
  // and in score.dat (the replay beside it is the 1000 frames' still).
  LowerRecord(100);
  const std::string dat = Contents(kRecordFileName);
  const std::string rpl = Contents(kReplayFileName);
  // A stale folder in the temporary file's place: score.dat cannot be replaced.
  fs::create_directory(std::string(kRecordFileName) + ".tmp");
  h.StartPlay();
  while (h.game.scene == ScenePlay) Step();
  Step();
  ASSERT_GT(record, 100u);
  ASSERT_LT(record, 1000u);
  EXPECT_EQ(Contents(kRecordFileName), dat);
  EXPECT_EQ(Contents(kReplayFileName), rpl);
  ASSERT_TRUE(recordReplay);  // the new run plays from memory until the program ends
  EXPECT_EQ(recordReplay->finalPlayFrames, record);
  // The next start finds the old pair: a replay of another run than the
  // record's, which is not offered.
  StartAgain();
  EXPECT_EQ(record, 100u);
  EXPECT_FALSE(recordReplay);
}

}  // namespace
}  // namespace replay
