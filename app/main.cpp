#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "app/entry.h"
#include "app/replay_commands.h"

namespace {

// An answer that did not reach standard output (a full disk, a closed
// descriptor) is no answer: it ends with 2 whatever the command found.
int Answered(int status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "vindrel: the answer could not be written to standard output (%s)\n",
               std::strerror(errno));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(argc, argv);
  if (!commandLine.error.empty()) {
    std::fprintf(stderr, "vindrel: %s\n%s", commandLine.error.c_str(), UsageLine().c_str());
    return 2;
  }
  // Answered before anything of the game starts: no window, no display needed.
  if (commandLine.help || commandLine.version) {
    std::fputs((commandLine.help ? UsageText() : VersionText()).c_str(), stdout);
    return Answered(0);
  }
  if (commandLine.verify) return Answered(VerifyReplayCommand(commandLine.verifyFile));
  if (commandLine.replay) return WatchReplayCommand(commandLine.replayFile);
  return RunGame();
}
