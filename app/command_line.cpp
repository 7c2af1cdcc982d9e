/*
 * Turns argv into a CommandLine by way of one table, kOptions, which the parser, the option list
 * in the usage text and CommandLineOptions share. Its rows hold member pointers, so
 * ParseCommandLine sets a switch or a file name without a case for each option. Nothing is printed
 * here and the program is not ended: the first error is kept in the result for the caller.
 */
#include "app/command_line.h"

#include <cstring>

namespace {

constexpr CommandLineOption kOptions[] = {
    {"--help", "show this text and end", &CommandLine::help, nullptr, nullptr, "-h"},
    {"--version", "show the version and end", &CommandLine::version},
    {"--replay", "watch the replay in FILE in the window, then end", &CommandLine::replay, "FILE",
     &CommandLine::replayFile},
    {"--verify", "play the replay in FILE without a window or sound, as fast as it goes",
     &CommandLine::verify, "FILE", &CommandLine::verifyFile},
};

const CommandLineOption* FindOption(const char* name) {
  for (const CommandLineOption& option : kOptions) {
    // The whole argument must match, case included; shortName is null in rows without one, so it
    // is tested before strcmp.
    if (std::strcmp(option.name, name) == 0 ||
        (option.shortName && std::strcmp(option.shortName, name) == 0))
      return &option;
  }
  return nullptr;
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const CommandLineOption* option = FindOption(argv[i]);
    // A mistyped option (--verify=a.rpl, --HELP) would start the game as if
    // it were not there; any other argument is passed over, as it always was.
    // "--" alone, which many programs take for the end of the options, is
    // passed over as before.
    if (!option && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0' &&
        line.error.empty()) {
      line.error = std::string("unknown option ") + argv[i];
    }
    if (!option) continue;
    line.*option->flag = true;
    if (!option->argument) continue;
    // The switch is already set here: a final "--replay" leaves replay true, replayFile empty and
    // the error "--replay needs a FILE".
    if (i + 1 == argc) {
      if (line.error.empty())
        line.error = std::string(option->name) + " needs a " + option->argument;
    } else {
      // The next argument is taken whatever it looks like, and ++i keeps it from being parsed
      // again: "--replay --help" sets replayFile to "--help" and leaves help false.
      line.*option->value = argv[++i];
    }
  }
  return line;
}

std::string UsageLine() { return "Usage: vindrel [OPTION]...\n"; }

std::string UsageText() {
  std::string text =
      UsageLine() +
      "\n"
      "Vindrel, a small arcade game. Steer a figure that never stops; it turns a quarter\n"
      "turn or jumps ahead, and leaves a trail that turns deadly. How long you survive\n"
      "is your score.\n"
      "\n"
      "Options:\n";
  for (const CommandLineOption& option : kOptions) {
    const std::string name =
        (option.shortName ? std::string(option.shortName) + ", " : std::string()) + option.name +
        (option.argument ? std::string(" ") + option.argument : "");
    // Pads names to 18 columns: "-h, --help" has 10 characters and gets 8 blanks. A longer name
    // still gets one, and the test keeps the unsigned subtraction from wrapping.
    text += "  " + name + std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') + option.help +
            "\n";
  }
  text +=
      "\n"
      "Keys: Z or Space turn (and start), X or Return jump, Escape pause or quit,\n"
      "F4 quit while paused, F9 give up the run, Alt+Enter or F11 full screen and\n"
      "back. Pads: A turns, B jumps, Start pauses, Back gives up; outside play Start\n"
      "is A and Back quits.\n"
      "\n"
      "A run that sets a record is kept in score.rpl beside score.dat; button 2 (X or\n"
      "Return) on the title screen plays it. --verify prints the run's length and ends\n"
      "with status 0 when the run ends as recorded, 1 when it parts from its\n"
      "recording, 2 when FILE is not a replay; --replay ends with the same status\n"
      "and says on stderr where the run parted.\n"
      "\n"
      "config.ini (the settings) and score.dat (the record) are read from and written\n"
      "to the current folder; the installed launcher starts the game in\n"
      "${XDG_DATA_HOME:-~/.local/share}/vindrel. See vindrel(6).\n";
  return text;
}

// VINDREL_VERSION has to be a string literal, since it is joined to its neighbours at compile
// time.
std::string VersionText() { return "vindrel " VINDREL_VERSION "\n"; }
