// The browser build's INI reading against inih's on any bytes: both must hand
// on the same entries, in the same order, with the same section, name and
// value.
#include <ini.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ini_stream.h"

namespace {

struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

// As inih's own file reader (fgets): at most size - 1 bytes, up to and with
// the next newline; a zero byte ends what the parser sees of the line.
char* NextLine(char* line, int size, void* stream) {
  auto& bytes = *static_cast<Bytes*>(stream);
  if (bytes.at >= bytes.size || size < 2) return nullptr;
  int length = 0;
  while (length < size - 1 && bytes.at < bytes.size) {
    const char c = static_cast<char>(bytes.data[bytes.at++]);
    line[length++] = c;
    if (c == '\n') break;
  }
  line[length] = '\0';
  return line;
}

using Entries = std::vector<std::string>;

int Keep(void* user, const char* section, const char* name, const char* value) {
  static_cast<Entries*>(user)->push_back(std::string(section) + '\1' + name + '\1' + value);
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Entries fromInih, fromGame;
  Bytes forInih{data, size}, forGame{data, size};
  ini_parse_stream(NextLine, &forInih, Keep, &fromInih);
  ReadIniStream(NextLine, &forGame, Keep, &fromGame);
  if (fromInih != fromGame) std::abort();
  return 0;
}
