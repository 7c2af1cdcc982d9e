// The command line: --help and --version answer without starting the game,
// and every other argument is passed over.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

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
      {{"--HELP", "-h", "help", "--help=1", "-version", ""}, false, false},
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

  std::string version;
  EXPECT_EQ(RunWithoutDisplay("stray --version", version), 0) << version;
  EXPECT_EQ(version, "vindrel " VINDREL_VERSION "\n");

  // Without either, the game starts, finds no display and says so.
  std::string game;
  EXPECT_EQ(RunWithoutDisplay("--bogus", game), 255) << game;
}

}  // namespace
