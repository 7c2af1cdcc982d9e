/*
 * Writes a finished byte buffer to disk, replacing any existing file.
 */
#include "asset_generator/file_bytes.h"

#include <cstdio>
#include <cstring>
#include <fstream>

bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes the buffer, so a late write error also shows in the stream
  // state.
  out.close();
  if (!out) {
    std::fprintf(stderr, "asset_generator: cannot write %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return false;
  }
  return true;
}
