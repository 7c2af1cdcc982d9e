// Fills the templates of the installed texts (the launcher, the manual page)
// from the game's own lists, so that every config.ini key and every option is
// written down once, where the game reads it.
// Usage: player_texts TEMPLATE OUTPUT
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/config.h"

namespace {

// The config.ini that the launcher writes on the first start: every key, each
// line commented out, so that the file changes nothing until the player edits it.
std::string ConfigIni() {
  std::string text =
      "; Settings of Vindrel, read when the game starts. A line that begins with\n"
      "; ';' is not read: to change a setting, remove the ';' in front of its key\n"
      "; and put the number you want after the '='. Every value is a whole number;\n"
      "; the ones shown are the defaults.\n"
      "[CONFIG]\n";
  for (const ConfigKey& key : ConfigKeys()) {
    text += "\n; " + std::string(key.meaning) + "\n;" + key.name + "=" +
            std::to_string(key.defaultValue) + "\n";
  }
  text +=
      "\n; The keys of the buttons, by the names SDL gives keys (A, Left Shift,\n"
      "; Keypad 5, ...). Escape, F4, F9 and F11 stay the game's own.\n"
      "[KEYS]\n";
  const Config defaults;
  for (const ButtonKey& key : ButtonKeys()) {
    text += "\n; " + std::string(key.meaning) + "\n;" + key.name + "=" + defaults.*key.field + "\n";
  }
  return text;
}

// Plain text for roff: a backslash is the escape character, and a dash before
// a digit is a minus sign.
std::string Roff(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      out += "\\e";
    } else if (text[i] == '-' && i + 1 < text.size() && std::isdigit((unsigned char)text[i + 1])) {
      out += "\\-";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ConfigKeysMan() {
  std::string text;
  for (const ConfigKey& key : ConfigKeys()) {
    text += ".TP\n.BR " + std::string(key.name) + " \" (default " +
            Roff(std::to_string(key.defaultValue)) + ")\"\n" + Roff(key.meaning) + ".\n";
  }
  text +=
      ".PP\nSection\n.B [KEYS]\nnames the keys of the two buttons by the names SDL gives keys\n"
      "(A, Left Shift, Keypad 5, ...); a name SDL does not know keeps the default and\n"
      "is said once on standard error.\n"
      "Escape, F4, F9 and F11 stay the game's own.\n"
      "A replay keeps the buttons, not the keys, so it plays the same with any keys.\n";
  const Config defaults;
  for (const ButtonKey& key : ButtonKeys()) {
    text += ".TP\n.BR " + std::string(key.name) + " \" (default " + Roff(defaults.*key.field) +
            ")\"\n" + Roff(key.meaning) + ".\n";
  }
  return text;
}

std::string Dashes(const char* text) {
  std::string out;
  for (const char c : std::string(text)) out += c == '-' ? "\\-" : std::string(1, c);
  return out;
}

std::string SynopsisMan() {
  std::string text = ".B vindrel\n";
  for (const CommandLineOption& option : CommandLineOptions()) {
    if (option.argument) {
      text += ".RB [ " + Dashes(option.name) + "\n.IR " + option.argument + " ]\n";
    } else {
      text += ".RB [ " + Dashes(option.name) + " ]\n";
    }
  }
  return text;
}

std::string OptionsMan() {
  std::string text;
  for (const CommandLineOption& option : CommandLineOptions()) {
    const std::string name =
        (option.shortName ? Dashes(option.shortName) + ", " : std::string()) + Dashes(option.name);
    const std::string argument =
        option.argument ? std::string(" \\fI") + option.argument + "\\fR" : "";
    text += ".TP\n.B " + name + argument + "\n" + Roff(option.help) + ".\n";
  }
  return text;
}

void Replace(std::string& text, const std::string& marker, const std::string& value) {
  for (size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: player_texts TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "player_texts: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  Replace(text, "@VERSION@", VINDREL_VERSION);
  Replace(text, "@CONFIG_INI@\n", ConfigIni());
  Replace(text, "@CONFIG_KEYS_MAN@\n", ConfigKeysMan());
  Replace(text, "@SYNOPSIS_MAN@\n", SynopsisMan());
  Replace(text, "@OPTIONS_MAN@\n", OptionsMan());
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "player_texts: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
