#pragma once
#include <string>

// What the command line asks for. The game itself takes no notice of its
// command line: only the options below are looked at, and every other
// argument is passed over.
struct CommandLine {
  bool help = false;
  bool version = false;
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);

// One screen of usage, for --help.
std::string UsageText();
// "vindrel <version>", the version the program was built as, for --version.
std::string VersionText();
