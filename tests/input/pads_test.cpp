// The real input object on SDL's own pad code, with pads plugged in through
// SDL's virtual joystick driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "base/app_context.h"
#include "base/platform/program_folder.h"
#include "input/direct_input.h"
#include "input/platform/joystick.h"
#include "input/platform/pad_mappings.h"
#include "screens/run_start.h"
#include "tests/support/harness.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_pad.h"

namespace {

// A pad whose mapping puts A, B, Start and Back on other raw buttons than the
// first two, so a mapped pad read raw would show.
constexpr const char* kMapping = "a:b3,b:b2,start:b1,back:b0";
constexpr int kMappedA = 3, kMappedB = 2, kMappedStart = 1, kMappedBack = 0;

enum PadKind { Mapped, Unmapped };

std::unique_ptr<VirtualPad> Plug(PadKind kind) {
  if (kind == Mapped) return std::make_unique<VirtualPad>("Vindrel mapped pad", kMapping);
  return std::make_unique<VirtualPad>("Vindrel raw stick", "");
}

harness::Options WithSystemPads() {
  harness::Options options;
  options.systemPads = true;
  return options;
}

struct Press {
  int pad;  // index into the row's pads
  int button;
};

struct PadRow {
  const char* name;
  std::vector<PadKind> pads;
  std::vector<Press> held;
  bool windowActive;
  bool button1, button2, paused, gaveUp;
};

const PadRow kPadRows[] = {
    {"mapped A is button 1", {Mapped}, {{0, kMappedA}}, true, true, false, false, false},
    {"mapped B is button 2", {Mapped}, {{0, kMappedB}}, true, false, true, false, false},
    {"mapped Start pauses", {Mapped}, {{0, kMappedStart}}, true, false, false, true, false},
    {"mapped Back gives up", {Mapped}, {{0, kMappedBack}}, true, false, false, false, true},
    {"unmapped raw 0 is button 1", {Unmapped}, {{0, 0}}, true, true, false, false, false},
    {"unmapped raw 1 is button 2", {Unmapped}, {{0, 1}}, true, false, true, false, false},
    {"unmapped raw 2 and 3 do nothing",
     {Unmapped},
     {{0, 2}, {0, 3}},
     true,
     false,
     false,
     false,
     false},
    {"two pads: each one's button counts",
     {Unmapped, Mapped},
     {{0, 0}, {1, kMappedB}},
     true,
     true,
     true,
     false,
     false},
    {"inactive window: A and B still count",
     {Mapped},
     {{0, kMappedA}, {0, kMappedB}},
     false,
     true,
     true,
     false,
     false},
    {"inactive window: Start and Back are Escape and F9, ignored",
     {Mapped},
     {{0, kMappedStart}, {0, kMappedBack}},
     false,
     false,
     false,
     false,
     false},
};

TEST(Pads, PluggedInBeforeOrAfterTheStartEachButtonDoesItsPart) {
  for (const PadRow& row : kPadRows) {
    for (bool beforeStart : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (beforeStart ? ", before start" : ", after start"));
      std::vector<std::unique_ptr<VirtualPad>> pads;
      auto plugAll = [&] {
        for (PadKind kind : row.pads) pads.push_back(Plug(kind));
      };
      if (beforeStart) plugAll();
      std::optional<harness::Harness> h(std::in_place, WithSystemPads());
      EXPECT_EQ(h->input->JoystickPresent(), beforeStart);
      h->StartPlay();
      if (!beforeStart) {
        for (int i = 0; i < 5; ++i) h->Frame();
        plugAll();
      }
      h->Frame();
      ASSERT_TRUE(h->input->JoystickPresent());
      ASSERT_EQ(h->game.scene, ScenePlay);

      h->input->SetWindowActive(row.windowActive);
      for (const Press& press : row.held) pads[press.pad]->Set(press.button, true);
      h->Frame();
      // The play frame's buttons, as the next play frame would read them.
      const PlayInput read = h->input->ReadPlay();
      EXPECT_EQ(read.turn, row.button1);
      EXPECT_EQ(read.jump, row.button2);
      EXPECT_EQ(currentRun.paused, row.paused);
      EXPECT_EQ(h->game.scene == SceneGameOver, row.gaveUp);
      h.reset();  // the input object goes before the pads it opened
    }
  }
}

TEST(Pads, UnpluggingAPadReleasesWhatItHeldAndLeavesTheOtherPlaying) {
  auto first = Plug(Unmapped);
  auto second = Plug(Mapped);
  harness::Harness h(WithSystemPads());
  first->Set(0, true);
  first->Set(1, true);
  second->Set(kMappedA, true);
  h.input->Poll();
  EXPECT_TRUE(h.input->Button1Pressed());
  EXPECT_TRUE(h.input->Button2Pressed());

  first->Unplug();
  h.input->Poll();
  EXPECT_TRUE(h.input->JoystickPresent());
  EXPECT_TRUE(h.input->Button1Pressed());  // still held on the second pad
  EXPECT_FALSE(h.input->Button2Pressed());

  second->Unplug();
  h.input->Poll();
  EXPECT_FALSE(h.input->JoystickPresent());
  EXPECT_FALSE(h.input->Button1Pressed());

  // Plugged in again, it plays again, starting with nothing held.
  first = Plug(Unmapped);
  h.input->Poll();
  EXPECT_TRUE(h.input->JoystickPresent());
  EXPECT_FALSE(h.input->Button1Pressed());
  first->Set(0, true);
  h.input->Poll();
  EXPECT_TRUE(h.input->Button1Pressed());
}

// A pad alone plays from the logo to the end: outside play Start is button 1
// and Back ends the program as Escape does; in play they pause and give up as
// before. A button held on from where it went down keeps the meaning it had
// there: the Start that began a run does not pause it, the Back that gave the
// run up does not end the program.
TEST(Pads, APadAloneGoesFromTheLogoThroughARunToTheEnd) {
  for (bool beforeStart : {true, false}) {
    SCOPED_TRACE(beforeStart ? "plugged in before the start" : "plugged in after the start");
    std::unique_ptr<VirtualPad> pad;
    if (beforeStart) pad = Plug(Mapped);
    std::optional<harness::Harness> h(std::in_place, WithSystemPads());
    h->game.scene = SceneLogo;
    ASSERT_EQ(h->Frame(), 0);
    if (!beforeStart) pad = Plug(Mapped);
    auto hold = [&](int button, bool down, int frames = 1) {
      pad->Set(button, down);
      for (int i = 0; i < frames; ++i) ASSERT_EQ(h->Frame(), 0) << "the program ended";
    };

    hold(kMappedStart, true, 70);  // the logo's first frames take no key
    hold(kMappedStart, true, 10);
    EXPECT_EQ(h->game.scene, SceneTitle) << "Start did not skip the logo, or held on began a run";
    hold(kMappedStart, false, 2);
    hold(kMappedStart, true, 10);
    EXPECT_EQ(h->game.scene, ScenePlay) << "Start did not begin a run";
    EXPECT_FALSE(currentRun.paused) << "the Start that began the run paused it";
    hold(kMappedStart, false);
    hold(kMappedStart, true);
    EXPECT_TRUE(currentRun.paused);
    hold(kMappedStart, false);
    hold(kMappedStart, true);
    EXPECT_FALSE(currentRun.paused);
    hold(kMappedStart, false);

    hold(kMappedBack, true, 10);
    EXPECT_EQ(h->game.scene, SceneGameOver) << "Back did not give the run up";
    hold(kMappedBack, false, 2);
    hold(kMappedStart, true);
    EXPECT_EQ(h->game.scene, SceneTitle) << "Start did not leave the game-over screen";
    hold(kMappedStart, false, 2);
    pad->Set(kMappedBack, true);
    EXPECT_NE(h->Frame(), 0) << "Back on the title did not end the program";
    h.reset();  // the input object goes before the pad it opened
  }
}

// Back ends the program from the logo and the game-over screen too, even
// while the window has not the focus, as Escape does.
TEST(Pads, BackEndsTheProgramOutsidePlay) {
  auto pad = Plug(Mapped);
  for (int scene : {SceneLogo, SceneTitle, SceneGameOver}) {
    SCOPED_TRACE(scene);
    harness::Harness h(WithSystemPads());
    h.game.scene = scene;
    h.input->SetWindowActive(false);
    ASSERT_EQ(h.Frame(), 0);
    pad->Set(kMappedBack, true);
    EXPECT_NE(h.Frame(), 0);
    pad->Set(kMappedBack, false);
  }
}

TEST(Pads, BackWhilePausedDoesNothingAndGivesUpOnceResumed) {
  auto pad = Plug(Mapped);
  harness::Harness h(WithSystemPads());
  h.StartPlay();
  auto tap = [&](int button) {
    pad->Set(button, true);
    h.Frame();
    pad->Set(button, false);
    h.Frame();
  };
  tap(kMappedStart);
  ASSERT_TRUE(currentRun.paused);
  tap(kMappedBack);
  EXPECT_EQ(h.game.scene, ScenePlay);
  tap(kMappedStart);
  EXPECT_FALSE(currentRun.paused);
  tap(kMappedBack);
  EXPECT_EQ(h.game.scene, SceneGameOver);
}

// The one test that writes gamecontrollerdb.txt beside the test program, so
// that no other test reads it half-written.
TEST(Pads, MappingsComeFromTheFileBesideTheProgramAndFromTheEnvironment) {
  const std::string file = platform::ProgramFolder() + platform::kPadMappingsName;
  struct Source {
    const char* name;
    const char* file;   // the pad's mapping in the file; null: no file
    const char* env;    // in SDL_GAMECONTROLLERCONFIG; null: unset
    const char* named;  // in the file SDL_GAMECONTROLLERCONFIG_FILE names; null: unset
    int a, b;           // the raw buttons that turn and jump
  };
  const Source kSources[] = {
      {"file", "a:b3,b:b2", nullptr, nullptr, 3, 2},
      {"environment", nullptr, "a:b2,b:b3", nullptr, 2, 3},
      {"the environment wins over the file", "a:b3,b:b2", "a:b2,b:b3", nullptr, 2, 3},
      {"file named in the environment", nullptr, nullptr, "a:b2,b:b3", 2, 3},
      {"the file beside the program wins over it", "a:b3,b:b2", nullptr, "a:b2,b:b3", 3, 2},
      {"no mapping: raw 0 and 1", nullptr, nullptr, nullptr, 0, 1},
  };
  TempFolder folder;
  // SDL reads the environment when its joystick subsystem starts, and plugging
  // in the pad starts it: the pad's GUID is taken beforehand.
  const char* kName = "Vindrel mapped by a file";
  const std::string head = VirtualPad(kName, "").Guid() + "," + kName + ",";
  for (const Source& source : kSources) {
    SCOPED_TRACE(source.name);
    std::remove(file.c_str());
    if (source.file) {
      std::ofstream out(file);
      // Damaged lines and other systems' lines around it are passed over.
      out << "# a comment\nnot a mapping\n,,,\n"
          << head << "a:b0,b:b1,platform:Windows,\n"
          << head << source.file << ",platform:Linux,\n"
          << "03000000\xff\xfe,broken,a:b9\n";
    }
    if (source.env) {
      setenv("SDL_GAMECONTROLLERCONFIG", (head + source.env + ",").c_str(), 1);
    } else {
      unsetenv("SDL_GAMECONTROLLERCONFIG");
    }
    if (source.named) {
      const std::string line = head + source.named + ",platform:Linux,\n";
      setenv("SDL_GAMECONTROLLERCONFIG_FILE", folder.Write("pads.txt", line).c_str(), 1);
    } else {
      unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    }
    VirtualPad pad(kName, "");
    CDirectInput input;
    input.Initialize();
    for (int raw = 0; raw < 4; ++raw) {
      SCOPED_TRACE(raw);
      pad.Set(raw, true);
      input.Poll();
      EXPECT_EQ(input.Button1Pressed(), raw == source.a);
      EXPECT_EQ(input.Button2Pressed(), raw == source.b);
      pad.Set(raw, false);
    }
  }
  std::remove(file.c_str());
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
}

TEST(Pads, MappingFileCountsUpToItsLastWholeLineWithinTheLimit) {
  VirtualPad first("Vindrel first in a long file", "");
  VirtualPad cut("Vindrel cut at the limit", "");
  // The line of the second pad is cut right after its A: read as it stands,
  // it would map A alone.
  const std::string firstLine = first.Guid() + ",Vindrel first in a long file,a:b3,platform:Linux,";
  const std::string cutHead = cut.Guid() + ",Vindrel cut at the limit,platform:Linux,a:b3";
  const std::string cutLine = cutHead + ",b:b2,";
  const size_t cutStart = platform::kPadMappingsLimit - cutHead.size();
  std::string text = firstLine + "\n";
  while (cutStart - text.size() > 80) text += "# " + std::string(77, '-') + "\n";
  text += std::string(cutStart - text.size() - 1, '#') + "\n";
  text += cutLine + "\n";
  ASSERT_EQ(text.substr(platform::kPadMappingsLimit - cutHead.size(), cutHead.size()), cutHead);

  TempFolder folder;
  const std::string path = folder.Write("gamecontrollerdb.txt", text);
  EXPECT_EQ(platform::PadMappings().AddFile(path), 1u);
  EXPECT_EQ(platform::PadMappings().AddFile((folder.Path() / "missing.txt").string()), 0u);
  EXPECT_EQ(platform::PadMappings().AddFile(folder.Path().string()), 0u);  // a folder

  setenv("SDL_GAMECONTROLLERCONFIG_FILE", path.c_str(), 1);
  CDirectInput input;
  input.Initialize();
  unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
  first.Set(3, true);
  cut.Set(0, true);  // unmapped: its first raw button turns
  input.Poll();
  EXPECT_TRUE(input.Button1Pressed());
  first.Set(3, false);
  input.Poll();
  EXPECT_TRUE(input.Button1Pressed());
  cut.Set(0, false);
  input.Poll();
  EXPECT_FALSE(input.Button1Pressed());
}

TEST(Pads, ButtonsCountWhileNoWindowOfTheGameHasTheFocus) {
  // A window that never got the focus, as when another program has it: SDL
  // drops a pad's presses then unless it was told not to.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Vindrel", 0, 0, 64, 64, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
  {
    CDirectInput input;
    input.Initialize();
    input.SetWindowActive(false);
    auto pad = Plug(Unmapped);
    input.Poll();
    pad->Set(0, true);
    input.Poll();
    EXPECT_TRUE(input.Button1Pressed());
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Controls of a scripted run, each held in the frames from..to-1.
enum Control { Turn, Jump, Pause, BackWhilePaused };
struct Step {
  Control control;
  int from, to;
};

std::vector<Step> RunScript() {
  std::vector<Step> steps;
  for (int t : harness::SquareLoopTurns()) steps.push_back({Turn, t, t + 1});
  for (int t : {100, 333, 520}) steps.push_back({Jump, t, t + 3});
  // No turn or jump falls in the pause: a key tapped while paused acts in the
  // frame that resumes, a pad's button only while held, so there the keyboard
  // and the pad would part.
  steps.push_back({Pause, 302, 303});
  steps.push_back({BackWhilePaused, 305, 307});
  steps.push_back({Pause, 312, 313});
  return steps;
}

constexpr int kPadPluggedAt = 40;

// Frame-by-frame fingerprints of the script played on the keyboard or on a
// pad plugged in during play.
std::vector<uint64_t> RecordRun(bool onPad, bool* pausedSeen) {
  harness::Harness h(WithSystemPads());
  const std::vector<Step> steps = RunScript();
  if (!onPad) {
    const Key keys[] = {Key::Z, Key::X, Key::Escape, Key::Count};
    for (const Step& s : steps) {
      if (keys[s.control] != Key::Count) h.Hold(keys[s.control], s.from, s.to);
    }
  }
  std::unique_ptr<VirtualPad> pad;
  h.StartPlay();
  std::vector<uint64_t> digests;
  while (h.game.scene == ScenePlay && h.frame() < 3000) {
    if (onPad && h.frame() == kPadPluggedAt) pad = Plug(Mapped);
    if (pad) {
      const int buttons[] = {kMappedA, kMappedB, kMappedStart, kMappedBack};
      bool down[4] = {};
      for (const Step& s : steps) down[s.control] |= s.from <= h.frame() && h.frame() < s.to;
      for (int c = 0; c < 4; ++c) pad->Set(buttons[c], down[c]);
    }
    h.Frame();
    *pausedSeen |= currentRun.paused;
    digests.push_back(harness::StateDigest());
  }
  EXPECT_EQ(h.input->JoystickPresent(), onPad);
  return digests;
}

TEST(Pads, RunOnAPadPluggedInDuringPlayEndsLikeTheSameRunOnTheKeyboard) {
  bool pausedOnKeys = false, pausedOnPad = false;
  const std::vector<uint64_t> keys = RecordRun(false, &pausedOnKeys);
  const std::vector<uint64_t> pad = RecordRun(true, &pausedOnPad);
  EXPECT_TRUE(pausedOnKeys);
  EXPECT_TRUE(pausedOnPad);
  EXPECT_GT(keys.size(), 600u);  // it turned and jumped its way past the square
  EXPECT_EQ(pad, keys);
}

}  // namespace
