#include "app/ini_stream.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kMaxLine = 200;
constexpr int kMaxName = 50;
constexpr const char* kCommentStarts = ";#";
constexpr char kInlineComment = ';';

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

char* TrimEnd(char* text) {
  char* end = text + std::strlen(text);
  while (end > text && IsSpace(end[-1])) *--end = '\0';
  return text;
}

char* SkipBlanks(char* text) {
  while (*text && IsSpace(*text)) ++text;
  return text;
}

// The first of `stops` (none: only the end) or of an inline comment, which
// starts where ';' follows a blank.
char* FindStopOrComment(char* text, const char* stops) {
  bool afterSpace = false;
  while (*text && (!stops || !std::strchr(stops, *text)) &&
         !(afterSpace && *text == kInlineComment)) {
    afterSpace = IsSpace(*text);
    ++text;
  }
  return text;
}

void CopyName(char* to, const char* from) {
  const size_t length = strnlen(from, kMaxName - 1);
  std::memcpy(to, from, length);
  to[length] = '\0';
}

}  // namespace

void ReadIniStream(platform::IniLineReader nextLine, void* stream,
                   platform::IniEntryHandler onEntry, void* user) {
  char line[kMaxLine];
  char section[kMaxName] = "";
  char previousName[kMaxName] = "";
  for (bool first = true; nextLine(line, kMaxLine, stream) != nullptr; first = false) {
    char* start = line;
    if (first && static_cast<unsigned char>(start[0]) == 0xEF &&
        static_cast<unsigned char>(start[1]) == 0xBB &&
        static_cast<unsigned char>(start[2]) == 0xBF)
      start += 3;
    start = SkipBlanks(TrimEnd(start));
    // An empty line reads as a comment too: the terminator is among the starts.
    if (std::strchr(kCommentStarts, *start)) continue;
    if (*previousName && start > line) {
      // Indented: more of the entry before it, handed on as its own value,
      // the whole line (inih looks for no comment in it).
      onEntry(user, section, previousName, start);
    } else if (*start == '[') {
      char* end = FindStopOrComment(start + 1, "]");
      if (*end == ']') {
        *end = '\0';
        CopyName(section, start + 1);
        *previousName = '\0';
      }
    } else {
      char* end = FindStopOrComment(start, "=:");
      if (*end != '=' && *end != ':') continue;
      *end = '\0';
      char* name = TrimEnd(start);
      char* value = end + 1;
      *FindStopOrComment(value, nullptr) = '\0';
      value = SkipBlanks(value);
      TrimEnd(value);
      CopyName(previousName, name);
      onEntry(user, section, name, value);
    }
  }
}
