/*
 * Writes the header fields in file order as little-endian words and appends the texels unchanged.
 * ArgbDds first turns each pixel into four bytes, blue first, which is the order the masks of
 * kA8R8G8B8 describe.
 */
#include "tests/support/dds_file.h"

#include "tests/support/le_bytes.h"

std::vector<uint8_t> DdsFile(int width, int height, const DdsFormat& format,
                             const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out{'D', 'D', 'S', ' '};
  PutLe32(out, 124);
  PutLe32(out, 0x1007);  // caps, height, width, pixel format
  PutLe32(out, static_cast<uint32_t>(height));
  PutLe32(out, static_cast<uint32_t>(width));
  // Fourteen zero words lead from byte 20 to byte 76, where the pixel format's own size stands.
  for (int i = 0; i < 3 + 11; ++i) PutLe32(out, 0);  // pitch, depth, mip count, reserved
  PutLe32(out, 32);
  for (uint32_t v : {format.flags, format.fourCc, format.bits, format.red, format.green,
                     format.blue, format.alpha})
    PutLe32(out, v);
  PutLe32(out, 0x1000);  // a texture
  for (int i = 0; i < 4; ++i) PutLe32(out, 0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> ArgbDds(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> data;
  for (uint32_t p : pixels) PutLe32(data, p);
  return DdsFile(width, height, kA8R8G8B8, data);
}
