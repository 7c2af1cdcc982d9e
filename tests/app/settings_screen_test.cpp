// The settings screen as the player meets it, on the headless game: keys, a
// pad and taps change the settings at once, config.ini keeps everything the
// player wrote but the changed lines, and the next start reads the changes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/button_keys.h"
#include "app/config.h"
#include "app/platform/events.h"
#include "app/settings_scene.h"
#include "base/game_record.h"
#include "base/texts.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "screens/settings.h"
#include "tests/support/harness.h"
#include "tests/support/lit_pixels.h"

namespace {

using PadKey = CDirectInput::PadKey;

// One thing the player does, then a frame with nothing held.
struct Step {
  // The kind picks which of the fields below Do reads: key for Press, name for Name, x and y for
  // Tap, pad for Pad. The others hold fillers such as Key::Count.
  enum Kind { Press, Name, Tap, Pad } kind;
  Key key = Key::Count;
  std::string name;
  int x = 0, y = 0;
  PadKey pad = PadKey::Count;
};
// These makers fill Step by position, so a field added or moved in Step has to be added or moved
// in all four.
Step Press(Key key) { return {Step::Press, key, "", 0, 0, PadKey::Count}; }
Step Named(const char* name) { return {Step::Name, Key::Count, name, 0, 0, PadKey::Count}; }
Step TapAt(int x, int y) { return {Step::Tap, Key::Count, "", x, y, PadKey::Count}; }
Step OnPad(PadKey pad) { return {Step::Pad, Key::Count, "", 0, 0, pad}; }

// Where the screen's lines are: line n's text at 64 + 30 n, its value's
// arrows at 376 and 600; the notice under them at 404.
constexpr int LineY(int line) { return 64 + 30 * line + 4; }
// Tap points a few pixels inside the arrows, which start at 376 and 600, as the 4 in LineY is
// below the top of a line's text.
constexpr int kLeftArrow = 380;
constexpr int kRightArrow = 606;
constexpr int kShowFpsLine = 6;
constexpr int kWindowScaleLine = 8;
constexpr int kNoticeTop = 404;

// Null for a file that cannot be opened, so a missing file never compares equal to an empty one.
// Binary mode keeps each \r\n as it stands in the file.
std::optional<std::string> FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tests name config.ini relative to the working folder and count on a new Harness starting
// without the file an earlier case left, so Start comes after the Harness is made.
class SettingsScreen : public ::testing::Test {
 protected:
  // SDL counts these calls, so each one needs the matching quit in TearDown.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // The game started on `config` (null: no config.ini) and on the title.
  void Start(harness::Harness& h, const std::optional<std::string>& config) {
    // An empty string still makes a file, an empty one; only null writes nothing. The temporary
    // stream is closed at the end of the statement, before ReadConfig opens the file.
    if (config) std::ofstream("config.ini", std::ios::binary) << *config;
    const Config read = ReadConfig(ConfigPath());
    NameButtonKeys(read);
    ShowSettings(read);
    h.Frame();
  }

  // Takes two frames: one that sees the step and one that sees it released. Without the second,
  // two equal steps in a row, such as Left and Left, would run together as one long press.
  static void Do(harness::Harness& h, const Step& step) {
    switch (step.kind) {
      case Step::Press:
        h.Hold(step.key, h.frame(), h.frame() + 1);
        break;
      case Step::Name:
        h.input->KeyNamed(step.name);
        break;
      case Step::Tap:
        h.input->Tapped(step.x, step.y);
        break;
      case Step::Pad:
        SetPad(h, step.pad, true);
        break;
    }
    h.Frame();
    // A key's Hold carries its own last frame, but a pad button stays down in the joystick's state
    // until it is cleared here.
    if (step.kind == Step::Pad) SetPad(h, step.pad, false);
    h.Frame();
  }

  // The array stands in the order of PadKey's enumerators, since the enumerator is the index; the
  // two must change together. PadKey::Count is no button and must not get here. The Harness needs
  // options.joystick set for there to be a pad to press.
  static void SetPad(harness::Harness& h, PadKey pad, bool down) {
    platform::PadButtons& held = h.joystick->buttons;
    bool* const buttons[] = {&held.up,      &held.down,    &held.left, &held.right,
                             &held.button1, &held.button2, &held.y};
    *buttons[static_cast<int>(pad)] = down;
  }
};

TEST_F(SettingsScreen, ChangesKeepWhatThePlayerWroteAndTheNextStartReadsThem) {
  const struct {
    const char* what;
    // Null starts the case without a config.ini.
    std::optional<std::string> before;
    std::vector<Step> steps;
    // The whole file, byte for byte, so comments, blank lines, unknown keys and line ends are
    // checked too.
    std::string after;
    void (*reads)(const Config&);  // what the next start reads of it
  } cases[] = {
      {"keys: sound down twice and the language, in a file written by hand",
       "; written by hand\n[CONFIG]\nFullScreen=0\n\nSoundVolume=100 ; my level\nMine=5\n"
       "[KEYS]\nButton1=Q\n",
       {Press(Key::Tab), Press(Key::Down), Press(Key::Left), Press(Key::Left), Press(Key::Up),
        Press(Key::Right)},
       "; written by hand\n[CONFIG]\nFullScreen=0\n\nSoundVolume=80 ; my level\nMine=5\n"
       "Language=1\n[KEYS]\nButton1=Q\n",
       [](const Config& c) {
         // Each Left takes 10 off: 100, 90, 80. The number changes within its line, so the
         // player's remark after it stays.
         EXPECT_EQ(c.SoundVolume, 80);
         // The file had no Language line, so one is added at the end of [CONFIG], ahead of [KEYS];
         // after [KEYS] it would belong to the wrong section.
         EXPECT_EQ(c.Language, 1);
         EXPECT_EQ(c.Button1, "Q");
       }},
      {"F1 and no config.ini: the file is made with the one setting",
       std::nullopt,
       {Press(Key::F1), Press(Key::Down), Press(Key::Down), Press(Key::Down), Press(Key::Down),
        Press(Key::Down), Press(Key::Right)},
       "[CONFIG]\nBallMarks=1\n",
       [](const Config& c) { EXPECT_EQ(c.BallMarks, 1); }},
      {"a new key for button 1, in a file without [KEYS]",
       "[CONFIG]\nFPS=1\n",
       {Press(Key::Tab), Press(Key::Down), Press(Key::Down), Press(Key::Down), Press(Key::Return),
        Named("Q")},
       "[CONFIG]\nFPS=1\n[KEYS]\nButton1=Q\n",
       [](const Config& c) {
         // Three Downs reach button 1's line, Return makes it wait for a key, and Q is taken. The
         // missing [KEYS] section is added after the last line.
         EXPECT_EQ(c.Button1, "Q");
         EXPECT_EQ(c.FPS, 1);
       }},
      {"button 1's own key pressed for it: nothing changed, nothing written",
       "[CONFIG]\nFPS=1\n",
       {Press(Key::Tab), Press(Key::Down), Press(Key::Down), Press(Key::Down), Press(Key::Return),
        Named("Z")},
       "[CONFIG]\nFPS=1\n",
       [](const Config& c) { EXPECT_EQ(c.Button1, "Z"); }},
      {"a key written twice: the first line, which the game reads, changes",
       "[CONFIG]\nMusicVolume=50\nMusicVolume=100\n",
       {Press(Key::Tab), Press(Key::Down), Press(Key::Down), Press(Key::Right)},
       "[CONFIG]\nMusicVolume=60\nMusicVolume=100\n",
       [](const Config& c) { EXPECT_EQ(c.MusicVolume, 60); }},
      {"taps on the arrows beside a value",
       "",
       {Press(Key::Tab), TapAt(kRightArrow, LineY(kShowFpsLine)),
        TapAt(kLeftArrow, LineY(kWindowScaleLine))},
       "[CONFIG]\nFPS=1\nWindowScale=0\n",
       [](const Config& c) {
         // An empty file gets its [CONFIG] heading along with the first line written.
         EXPECT_EQ(c.FPS, 1);
         EXPECT_EQ(c.graphics.WindowScale, 0);
       }},
      {"a pad: Y opens, the D-pad moves and lowers, A changes",
       "[CONFIG]\r\n",
       {OnPad(PadKey::Y), OnPad(PadKey::Down), OnPad(PadKey::Left), OnPad(PadKey::Down),
        OnPad(PadKey::Down), OnPad(PadKey::Down), OnPad(PadKey::Down), OnPad(PadKey::A)},
       "[CONFIG]\r\nSoundVolume=90\r\nBallMarks=1\r\n",
       [](const Config& c) {
         // The added lines end in \r\n because the file's own line does.
         EXPECT_EQ(c.SoundVolume, 90);
         EXPECT_EQ(c.BallMarks, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Options options;
    options.joystick = true;
    harness::Harness h(options);
    Start(h, c.before);
    for (const Step& step : c.steps) Do(h, step);
    // No step has left the screen, so the file compared below was written by the changes
    // themselves, not on the way out.
    EXPECT_EQ(h.game.scene, SceneSettings);
    EXPECT_EQ(settings::notice, SettingsNotice::None);
    EXPECT_EQ(FileText("config.ini"), c.after);
    c.reads(ReadConfig(ConfigPath()));
  }
}

TEST_F(SettingsScreen, AChangeHoldsAtOnce) {
  harness::Harness h;
  Start(h, std::nullopt);
  for (const Key key : {Key::Tab, Key::Right, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
                        Key::Down, Key::Right, Key::Down, Key::Right})
    Do(h, Press(key));
  EXPECT_EQ(language, English);
  EXPECT_EQ(h.game.showFps, 1);
  EXPECT_EQ(h.game.pauseOnFocusLoss, 0);
  EXPECT_STREQ(Say(Text::SettingsHeading), "◇Settings◇");
}

TEST_F(SettingsScreen, AFileThatCannotBeWrittenStaysAsItWasAndTheScreenSaysSo) {
  const std::string mine = "[CONFIG]\nLanguage=0 ; mine\n";
  const struct {
    const char* what;
    void (*make)(const std::string& mine);
    // Empty for the folder, which has no bytes to compare.
    std::filesystem::path kept;  // the file that must keep its bytes
  } cases[] = {
      {"read-only, which even a superuser's game leaves alone",
       [](const std::string& text) {
         std::ofstream("config.ini") << text;
         // The mode bits do not stop a superuser from writing, so under such an account this case
         // passes only if the game heeds the bits itself.
         chmod("config.ini", 0444);
       },
       "config.ini"},
      {"a link to the player's own file",
       [](const std::string& text) {
         std::ofstream("mine.ini") << text;
         std::filesystem::create_symlink("mine.ini", "config.ini");
       },
       "mine.ini"},
      {"a folder", [](const std::string&) { std::filesystem::create_directory("config.ini"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Harness h;
    c.make(mine);
    // Null, so that Start leaves alone what make has just put at config.ini.
    Start(h, std::nullopt);
    Do(h, Press(Key::Tab));
    // What is lit in the notice's band before the change, so that the count after it shows the
    // notice and not the background.
    const int quiet = LitPixels(h.graphics->ReadPixels(), 640, 0, kNoticeTop, 640, kNoticeTop + 20);
    Do(h, Press(Key::Right));
    EXPECT_EQ(language, English) << "the change holds until the game ends";
    EXPECT_EQ(settings::notice, SettingsNotice::Unsaved);
    EXPECT_GT(LitPixels(h.graphics->ReadPixels(), 640, 0, kNoticeTop, 640, kNoticeTop + 20),
              quiet + 100);
    if (!c.kept.empty()) {
      EXPECT_EQ(FileText(c.kept), mine);
    }
    // A failed save must not leave its temporary file behind either.
    EXPECT_EQ(std::filesystem::exists("config.ini.tmp"), false);
  }
}

TEST_F(SettingsScreen, ARefusedKeyKeepsTheOldOneAndTheScreenSaysWhy) {
  const struct {
    const char* name;
    SettingsNotice why;
  } cases[] = {
      {"Escape", SettingsNotice::KeyKept},   {"F4", SettingsNotice::KeyKept},
      {"Left Alt", SettingsNotice::KeyKept}, {"X", SettingsNotice::KeyTaken},
      {"Return", SettingsNotice::KeyTaken},  {"Space", SettingsNotice::KeyHeld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Harness h;
    Start(h, std::nullopt);
    // Z is button 1's key and chooses the line as Return does; the screen then waits for the new
    // key.
    for (const Key key : {Key::Tab, Key::Down, Key::Down, Key::Down, Key::Z}) Do(h, Press(key));
    ASSERT_EQ(settings::notice, SettingsNotice::PressKey);
    // The key arrives as the keyboard sends it: Escape is also Escape.
    if (std::string(c.name) == "Escape") h.Hold(Key::Escape, h.frame(), h.frame() + 1);
    // Do's first frame is the one Escape is held in, so the key and its name arrive together.
    Do(h, Named(c.name));
    // Return is button 2's second key, hence KeyTaken; Space is already button 1's own second key,
    // hence KeyHeld.
    EXPECT_EQ(settings::notice, c.why);
    EXPECT_EQ(platform::ButtonKeyName(0), "Z");
    EXPECT_EQ(settings::shown.button1Key, "Z");
    EXPECT_GT(LitPixels(h.graphics->ReadPixels(), 640, 0, kNoticeTop, 640, kNoticeTop + 20), 100);
    EXPECT_FALSE(std::filesystem::exists("config.ini"));
    // Escape given as a key does not go back as well.
    EXPECT_EQ(h.game.scene, SceneSettings);
  }
  // The key names live outside the Harness and would otherwise carry over to later tests in this
  // process.
  platform::ResetButtonKeys();
  ResetGuideKeys();
}

TEST_F(SettingsScreen, BackToTheTitleByEscapeThePadOrTheLastLine) {
  const struct {
    const char* what;
    std::vector<Step> back;
  } cases[] = {
      {"Escape", {Press(Key::Escape)}},
      {"a pad's B", {OnPad(PadKey::B)}},
      {"a tap on the last line", {TapAt(100, LineY(10))}},
      {"Up to the last line, then Return", {Press(Key::Up), Press(Key::Return)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Options options;
    options.joystick = true;
    harness::Harness h(options);
    Start(h, std::nullopt);
    Do(h, Press(Key::Tab));
    ASSERT_EQ(h.game.scene, SceneSettings);
    // Up on the first line wraps round to the last, so a single press gets there.
    for (const Step& step : c.back) Do(h, step);
    EXPECT_EQ(h.game.scene, SceneTitle) << "not the end of the program";
    // Z on the title starts a run, once the title has come in (a key held as
    // it does waits for its release, as on every way to the title).
    h.Frame();
    Do(h, Press(Key::Z));
    EXPECT_EQ(h.game.scene, ScenePlay);
  }
}

// The screen changes nothing a run starts from: a run after a visit to it
// plays as one that never saw it.
TEST_F(SettingsScreen, ARunAfterTheScreenPlaysAsOneWithoutIt) {
  std::vector<uint64_t> digests;
  for (const bool visit : {false, true}) {
    harness::Harness h;
    Start(h, std::nullopt);
    if (visit) {
      for (const Key key : {Key::Tab, Key::Right, Key::Down, Key::Left, Key::Down, Key::Down,
                            Key::Down, Key::Down, Key::Right, Key::Escape})
        Do(h, Press(key));
      ASSERT_EQ(h.game.scene, SceneTitle);
      h.Frame();
    }
    const uint64_t onTitle = harness::StateDigest();
    h.Hold(Key::Z, h.frame(), h.frame() + 1);
    h.Frame();
    ASSERT_EQ(h.game.scene, ScenePlay);
    // Counted from the current frame, because the visit has used up frames: both runs get the same
    // input at the same distance from their start.
    h.SquareLoop(h.frame(), h.frame() + 600);
    for (int i = 0; i < 600; ++i) h.Frame();
    // Two entries a pass: 0 and 1 without the visit, 2 and 3 with it.
    digests.push_back(onTitle);
    digests.push_back(harness::StateDigest());
  }
  EXPECT_EQ(digests[0], digests[2]) << "on the title";
  EXPECT_EQ(digests[1], digests[3]) << "600 frames into the run";
  // The visit left the language, which is global, in English.
  ResetLanguage();
}

}  // namespace
