/*
 * Parses the arguments, then takes the first branch that applies: error, help or version, verify,
 * replay, and otherwise the game. The chosen branch's result becomes the exit status.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/entry.h"
#include "app/replay_commands.h"

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(argc, argv);
  if (!commandLine.error.empty()) {
    std::fprintf(stderr, "vindrel: %s\n", commandLine.error.c_str());
    return 2;
  }
  // Answered before anything of the game starts: no window, no display needed.
  if (commandLine.help || commandLine.version) {
    // With both flags set, the usage text wins.
    std::fputs((commandLine.help ? UsageText() : VersionText()).c_str(), stdout);
    return 0;
  }
  if (commandLine.verify) return VerifyReplayCommand(commandLine.verifyFile);
  if (commandLine.replay) return WatchReplayCommand(commandLine.replayFile);
  return RunGame();
}
