/*
 * Lays out a WAV file in memory, header first, and saves it whole.
 */
#include "asset_generator/wav_writer.h"

#include <algorithm>
#include <cmath>

#include "asset_generator/file_bytes.h"

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  FileBytes f;
  f.Tag("RIFF");
  // Counts all that follows this field: form type, fmt header and body, data header and samples,
  // so 36 + dataBytes.
  f.U32(4 + 8 + 16 + 8 + dataBytes);
  f.Tag("WAVE");
  f.Tag("fmt ");
  f.U32(16);
  f.U16(1);  // PCM
  f.U16(1);  // mono
  f.U32(sampleRate);
  f.U32(sampleRate * 2);
  f.U16(2);
  f.U16(16);
  f.Tag("data");
  f.U32(dataBytes);
  for (float s : samples) {
    // Full scale is symmetric: -1 gives -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    f.U16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return SaveFile(path, f.Bytes());
}
