#include <cstdio>

#include "app/command_line.h"
#include "app/entry.h"

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(argc, argv);
  // Answered before anything of the game starts: no window, no display needed.
  if (commandLine.help || commandLine.version) {
    std::fputs((commandLine.help ? UsageText() : VersionText()).c_str(), stdout);
    return 0;
  }
  return RunGame();
}
