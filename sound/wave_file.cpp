#include "sound/wave_file.h"

#include "base/little_endian.h"
#include "sound/riff_reader.h"

WaveResult ReadWaveFile(const std::string& path, WaveFormat& format,
                        std::vector<uint8_t>& samples) {
  RiffReader reader;
  if (!reader.Open(path)) return WaveNotOpened;
  RiffChunk riff;
  if (!reader.FindRiff(FourCC("WAVE"), riff)) return WaveNoWaveForm;

  // Whatever chunk follows the form type is taken as the format, and its 18
  // bytes are read even when the chunk is shorter: a 16-byte "fmt " lends the
  // next two bytes as the extra size, which PCM ignores.
  RiffChunk formatChunk;
  if (!reader.Descend(formatChunk)) return WaveNoChunk;
  uint8_t raw[kWaveFormatBytes];
  if (reader.Read(raw, sizeof raw) != sizeof raw) return WaveNotPcm;
  format = WaveFormat{ReadLe16(raw),      ReadLe16(raw + 2),  ReadLe32(raw + 4), ReadLe32(raw + 8),
                      ReadLe16(raw + 12), ReadLe16(raw + 14), ReadLe16(raw + 16)};
  if (format.formatTag != 1) return WaveNotPcm;

  reader.Ascend(formatChunk);
  RiffChunk data;
  if (!reader.FindChunk(FourCC("data"), riff, data)) return WaveNoData;
  // A size beyond the end of the file is a short read, found before anything
  // is allocated for it.
  if (data.size > reader.BytesLeft()) return WaveShortData;
  samples.resize(data.size);
  if (reader.Read(samples.data(), samples.size()) != samples.size()) return WaveShortData;
  return WaveLoaded;
}
