// Reading a whole config.ini: any file gives a Config, never a crash.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/config.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile("config.ini", data, size);
  const Config config = ReadConfig(path);

  // Keys count only inside their section: a file that never names [CONFIG]
  // keeps every number at its default, one that never names [KEYS] every key.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto names = [&](std::string_view section) {
    return std::search(text.begin(), text.end(), section.begin(), section.end(),
                       [](char a, char b) {
                         return std::tolower(static_cast<unsigned char>(a)) == b;
                       }) != text.end();
  };
  const Config defaults;
  Config numbers = config, keys = defaults;
  for (const ButtonKey& key : ButtonKeys()) {
    numbers.*key.field = defaults.*key.field;
    keys.*key.field = config.*key.field;
  }
  if (!names("config") && numbers != defaults) std::abort();
  if (!names("keys") && keys != defaults) std::abort();
  return 0;
}
