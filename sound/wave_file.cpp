#include "sound/wave_file.h"

#include <algorithm>

#include "sound/riff_reader.h"

namespace {
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(Le16(p)) | uint32_t(Le16(p + 2)) << 16; }
}  // namespace

std::string PathFromFileName(const char* fileName) {
  std::string path = fileName;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

int ReadWaveFile(const std::string& path, WaveFormat& format, std::vector<uint8_t>& samples) {
  RiffReader reader;
  if (!reader.Open(path)) return 1;
  RiffChunk riff;
  if (!reader.FindRiff(FourCC("WAVE"), riff)) return 2;

  // Whatever chunk follows the form type is taken as the format, and its 18
  // bytes are read even when the chunk is shorter: a 16-byte "fmt " lends the
  // next two bytes as the extra size, which PCM ignores.
  RiffChunk formatChunk;
  if (!reader.Descend(formatChunk)) return 3;
  uint8_t raw[WaveFormatBytes];
  if (reader.Read(raw, sizeof raw) != sizeof raw) return 4;
  format = WaveFormat{Le16(raw),      Le16(raw + 2),  Le32(raw + 4), Le32(raw + 8),
                      Le16(raw + 12), Le16(raw + 14), Le16(raw + 16)};
  if (format.formatTag != 1) return 4;

  reader.Ascend(formatChunk);
  RiffChunk data;
  if (!reader.FindChunk(FourCC("data"), riff, data)) return 5;
  // A size beyond the end of the file is a short read, found before anything
  // is allocated for it.
  if (data.size > reader.BytesLeft()) return 6;
  samples.resize(data.size);
  if (reader.Read(samples.data(), samples.size()) != samples.size()) return 6;
  return 0;
}
