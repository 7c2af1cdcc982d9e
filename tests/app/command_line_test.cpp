// The command line: --help and --version answer without starting the game,
// and every other argument is passed over.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "replay/record_replay.h"
#include "tests/support/replay_edit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

namespace {

CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "vindrel");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, KnowsHelpAndVersionAndPassesOverEverythingElse) {
  struct Case {
    std::vector<const char*> args;
    bool help, version;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"--help"}, true, false},
      {{"--version"}, false, true},
      {{"-x", "--version", "stray"}, false, true},
      {{"--version", "--help"}, true, true},
      {{"-h"}, true, false},
      {{"--HELP", "-H", "help", "--help=1", "-version", "-hv", ""}, false, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* arg : c.args) shown += std::string(arg) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
  }
}

// Runs the built program with no display at all and the X11 driver forced,
// so that any attempt to open a window would fail with status 255.
int RunWithoutDisplay(const std::string& argument, std::string& output) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                              GameDir() + "/vindrel' " + argument + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char chunk[512];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, BuiltProgramAnswersWithoutAWindow) {
  std::string help;
  EXPECT_EQ(RunWithoutDisplay("--help", help), 0) << help;
  EXPECT_EQ(help, UsageText());
  EXPECT_NE(help.find("--version"), std::string::npos);
  EXPECT_NE(help.find("-h, --help"), std::string::npos);
  EXPECT_NE(help.find("Alt+Enter or F11 full screen"), std::string::npos);

  std::string version;
  EXPECT_EQ(RunWithoutDisplay("stray --version", version), 0) << version;
  EXPECT_EQ(version, "vindrel " VINDREL_VERSION "\n");

  // Without either, the game starts, finds no display and says so.
  std::string game;
  EXPECT_EQ(RunWithoutDisplay("--bogus", game), 255) << game;
}

TEST(CommandLine, ReplayOptionsTakeTheFileAfterThem) {
  struct Case {
    std::vector<const char*> args;
    const char* replay;
    const char* verify;
    const char* error;
  };
  const Case cases[] = {
      {{"--replay", "a.rpl"}, "a.rpl", "", ""},
      {{"--verify", "--help"}, "", "--help", ""},
      {{"stray", "--verify", "b.rpl", "--replay"}, "", "b.rpl", "--replay needs a FILE"},
      {{"--verify"}, "", "", "--verify needs a FILE"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.replay, *c.replay != '\0' || std::string(c.error).starts_with("--replay"));
    EXPECT_EQ(line.replayFile, c.replay);
    EXPECT_EQ(line.verifyFile, c.verify);
    EXPECT_EQ(line.error, c.error);
  }
}

// --verify runs the replay without a display: a good file ends as recorded,
// one with an answer changed parts from it where its state first differs, and
// a file that is no replay is refused with its reason.
TEST(CommandLine, BuiltProgramVerifiesReplaysWithoutAWindow) {
  std::string error;
  const auto good = replay::ReadReplayFile(FixturesDir() + "/replay/timeout.rpl", error);
  ASSERT_TRUE(good) << error;
  replay::Recording turned = *good;
  FlipAnswer(turned, 100, replay::AnswerButton1);
  std::vector<uint8_t> cut = replay::EncodeReplay(*good);
  cut.resize(cut.size() / 2);
  const TempFolder folder;
  struct Case {
    std::string path;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {folder.Write("good.rpl", replay::EncodeReplay(*good)), 0,
       "good.rpl: 1000 frames (00:16.40), ended as recorded\n"},
      {folder.Write("turned.rpl", replay::EncodeReplay(turned)), 1,
       "parted from its recording at frame 120 of 999"},
      {folder.Write("cut.rpl", cut), 2, "cut.rpl: cut short"},
      {folder.Write("random.rpl",
                    std::vector<uint8_t>{0x93, 0x4F, 0x11, 0xC8, 0x02, 0x7A, 0xE5, 0x3D}),
       2, "random.rpl: not a replay file"},
      {(folder.Path() / "missing.rpl").string(), 2, "missing.rpl: no such file"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(RunWithoutDisplay("--verify '" + c.path + "'", output), c.status) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

}  // namespace
