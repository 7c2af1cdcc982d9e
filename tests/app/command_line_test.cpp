// The command line: --help and --version answer without starting the game,
// an unknown option is refused, and every other argument is passed over.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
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

TEST(CommandLine, KnowsItsOptionsRefusesUnknownOnesAndPassesOverEverythingElse) {
  struct Case {
    std::vector<const char*> args;
    bool help, version;
    const char* error;
  };
  const Case cases[] = {
      {{}, false, false, ""},
      {{"--help"}, true, false, ""},
      {{"--version"}, false, true, ""},
      {{"-x", "--version", "stray"}, false, true, ""},
      {{"--version", "--help"}, true, true, ""},
      {{"-h"}, true, false, ""},
      {{"-H", "help", "-version", "-hv", "", "--"}, false, false, ""},
      {{"--HELP"}, false, false, "unknown option --HELP"},
      {{"--verify=a.rpl", "--help=1"}, false, false, "unknown option --verify=a.rpl"},
      {{"--help", "--bogus"}, true, false, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* arg : c.args) shown += std::string(arg) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.error, c.error);
  }
}

// The first `frames` frames of a recording, as a file of its own.
replay::Recording FirstFrames(replay::Recording recording, uint32_t frames) {
  std::vector<replay::Run> runs;
  for (uint32_t kept = 0; const replay::Run& run : recording.runs) {
    if (kept == frames) break;
    runs.push_back({run.answers, std::min(run.frames, frames - kept)});
    kept += runs.back().frames;
  }
  recording.runs = runs;
  recording.frameCount = frames;
  recording.checkpoints.resize(frames / replay::kCheckpointFrames);
  return recording;
}

// Runs the built program with no display at all and the X11 driver forced,
// so that any attempt to open a window would fail with status 255. Its stderr
// and stdout come back in `output`, or only stderr when `stdoutTo` sends
// stdout elsewhere (">/dev/full").
int RunProgram(const std::string& command, std::string& output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char chunk[512];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunWithoutDisplay(const std::string& argument, std::string& output,
                      const std::string& stdoutTo = "") {
  return RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" + GameDir() +
                        "/vindrel' " + argument + " 2>&1 " + stdoutTo,
                    output);
}

// The game in a window of SDL's dummy driver, in real time, with `folder` as
// its current folder, its runtime folder and its temporary folder (the
// single-instance lock takes both, so no other copy of the game holds it); stderr
// alone comes back in `said`.
int RunInDummyWindow(const TempFolder& folder, const std::string& argument, std::string& said) {
  const std::string place = "'" + folder.Path().string() + "'";
  return RunProgram("cd " + place + " && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " +
                        "SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=" + place + " TMPDIR=" + place +
                        " '" + GameDir() + "/vindrel' " + argument + " 2>&1 >/dev/null",
                    said);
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
  EXPECT_EQ(RunWithoutDisplay("stray -x", game), 255) << game;

  // An unknown option ends at once, with the usage line.
  std::string unknown;
  EXPECT_EQ(RunWithoutDisplay("--verify=a.rpl", unknown), 2) << unknown;
  EXPECT_EQ(unknown, "vindrel: unknown option --verify=a.rpl\n" + UsageLine());
}

// An answer that cannot be written is a failure: standard output on a full
// disk or closed ends with 2 and says so on stderr.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  const std::string replay = "--verify '" + FixturesDir() + "/replay/timeout.rpl'";
  for (const std::string& command : {std::string("--help"), std::string("--version"), replay}) {
    for (const char* output : {">/dev/full", ">&-"}) {
      SCOPED_TRACE(command + " " + output);
      std::string said;
      EXPECT_EQ(RunWithoutDisplay(command, said, output), 2) << said;
      EXPECT_NE(said.find("could not be written to standard output"), std::string::npos) << said;
    }
  }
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
  // Its recording's one frame runs out while the run plays on.
  replay::Recording oneFrame = FirstFrames(*good, 1);
  oneFrame.finalPlayFrames = 1;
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
      {folder.Write("one.rpl", replay::EncodeReplay(oneFrame)), 1,
       "one.rpl: parted from its recording at frame 1 of 1; the replayed run came to 2 frames "
       "(00:00.02), the recorded one to 1 frame (00:00.01)\n"},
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

// --replay plays the file in the window in real time and, played to its end,
// ends as --verify does: a run that parted says where on stderr and ends with 1.
TEST(CommandLine, BuiltProgramReplaysAndSaysWhereARunPartedFromItsRecording) {
  std::string error;
  const auto good = replay::ReadReplayFile(FixturesDir() + "/replay/give_up_paused.rpl", error);
  ASSERT_TRUE(good) << error;
  // A shorter run to wait for: the first 130 frames of another fixture, with
  // button 1 turned in frame 100.
  const auto timeout = replay::ReadReplayFile(FixturesDir() + "/replay/timeout.rpl", error);
  ASSERT_TRUE(timeout) << error;
  replay::Recording parted = FirstFrames(*timeout, 130);
  FlipAnswer(parted, 100, replay::AnswerButton1);
  const TempFolder folder;
  struct Case {
    std::string path;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {folder.Write("good.rpl", replay::EncodeReplay(*good)), 0, ""},
      {folder.Write("parted.rpl", replay::EncodeReplay(parted)), 1,
       ": parted from its recording at frame 120 of 130; the replayed run came to 131 "
       "frames (00:02.11), the recorded one to 1000 frames (00:16.40)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string said;
    EXPECT_EQ(RunInDummyWindow(folder, "--replay '" + c.path + "'", said), c.status) << said;
    if (*c.says != '\0') {
      EXPECT_NE(said.find("vindrel: " + c.path + c.says), std::string::npos) << said;
    } else {
      EXPECT_EQ(said.find("parted"), std::string::npos) << said;
    }
  }
}

}  // namespace
