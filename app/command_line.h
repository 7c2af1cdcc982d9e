#pragma once
#include <span>
#include <string>

// What the command line asks for. The game itself takes no notice of its
// command line: only the options below are looked at, an unknown one (an
// argument that starts with "--") is an error, and every other argument is
// passed over.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool replay = false;
  std::string replayFile;
  bool verify = false;
  std::string verifyFile;
  // The first unknown option or option that lacks its argument; empty when
  // there is none.
  std::string error;
};

// One option: its name, its line in the usage text, and the switch it sets.
// An option with an argument takes the next one; `argument` names it in the
// usage text and `value` is where it goes. `shortName` is the same option in
// one letter, where it has one.
struct CommandLineOption {
  const char* name;
  const char* help;
  bool CommandLine::*flag;
  const char* argument = nullptr;
  std::string CommandLine::*value = nullptr;
  const char* shortName = nullptr;
};
// Every option, in the order the usage text and the manual page list them.
std::span<const CommandLineOption> CommandLineOptions();

CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The first line of the usage, which follows an error on the command line.
std::string UsageLine();
// One screen of usage, for --help.
std::string UsageText();
// "vindrel <version>", the version the program was built as, for --version.
std::string VersionText();
