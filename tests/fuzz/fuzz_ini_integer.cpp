// The INI integer rule on any text a config.ini value can hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // inih hands values over as zero-terminated text, so the value ends at the
  // first zero byte, as it would in the file.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int value = ParseIniInteger(text.c_str());

  // Whatever was read must read back as itself once written in decimal.
  char written[16];
  std::snprintf(written, sizeof written, "%d", value);
  if (ParseIniInteger(written) != value) std::abort();
  return 0;
}
