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

  // Keys count only inside [CONFIG]: a file that never names it keeps every default.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view section = "config";
  const bool named =
      std::search(text.begin(), text.end(), section.begin(), section.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      }) != text.end();
  if (!named && config != Config{}) std::abort();
  return 0;
}
