/*
 * Builds a complete PNG in memory and saves it with one call. The pixels become filter-prefixed
 * rows, zlib packs them as one stream, and Chunk frames each part using Be32. If compression
 * fails, WritePng returns before SaveFile, so nothing is saved.
 */
#include "asset_generator/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "asset_generator/file_bytes.h"

namespace {

// PNG counts its lengths and sizes big-endian, unlike every other file we write.
void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& body) {
  // The length counts the body alone, but the CRC also covers the type: IHDR's 13-byte body has
  // length 13 and a CRC over 17 bytes.
  Be32(out, static_cast<uint32_t>(body.size()));
  // An index, because the inserts below may move the buffer.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, body.size() + 4)));
}

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
  const std::vector<uint32_t> argb = image.ToArgb();
  // Each row: filter type 0 (none), then R, G, B, A for each pixel.
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<size_t>(image.Height()) * (1 + 4 * image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    rows.push_back(0);
    for (int x = 0; x < image.Width(); ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * image.Width() + x];
      // Alpha sits in the top byte but goes out last: 0x80FF4020 becomes FF 40 20 80.
      for (const int shift : {16, 8, 0, 24}) rows.push_back(static_cast<uint8_t>(p >> shift));
    }
  }
  // The worst-case size; compress2 replaces it with the real one, to which packed is then cut.
  uLongf packedSize = compressBound(rows.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), rows.size(), 9) != Z_OK) {
    std::fprintf(stderr, "asset_generator: cannot compress %s\n", path.c_str());
    return false;
  }
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  Be32(header, static_cast<uint32_t>(image.Width()));
  Be32(header, static_cast<uint32_t>(image.Height()));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", packed);
  Chunk(file, "IEND", {});
  return SaveFile(path, file);
}
