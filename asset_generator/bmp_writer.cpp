/*
 * Builds a whole BMP in memory, file header, info header and padded pixel rows, then saves it in
 * one go.
 */
#include "asset_generator/bmp_writer.h"

#include "asset_generator/file_bytes.h"

bool WriteBmp(const std::string& path, const Image& image) {
  // Rows must fill whole groups of 4 bytes: a width of 5 needs 15 bytes and is stored as 16.
  const uint32_t rowBytes = (image.Width() * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * image.Height();
  FileBytes f;
  f.U8('B');
  f.U8('M');
  f.U32(14 + 40 + pixelBytes);
  f.U32(0);
  f.U32(14 + 40);
  f.U32(40);
  f.U32(image.Width());
  f.U32(image.Height());  // positive: rows stored bottom-up
  f.U16(1);
  f.U16(24);
  f.U32(0);  // BI_RGB
  f.U32(pixelBytes);
  f.U32(2835);  // 72 dpi
  f.U32(2835);
  f.U32(0);
  f.U32(0);
  const std::vector<uint32_t> argb = image.ToArgb();
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      uint32_t p = argb[static_cast<size_t>(y) * image.Width() + x];
      // BMP stores blue first, which is the lowest byte of the ARGB value.
      f.U8(p & 0xFF);
      f.U8((p >> 8) & 0xFF);
      f.U8((p >> 16) & 0xFF);
    }
    f.Zeros(rowBytes - image.Width() * 3);
  }
  return SaveFile(path, f.Bytes());
}
