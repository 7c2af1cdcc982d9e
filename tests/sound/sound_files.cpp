/*
 * Builds WAV files as byte strings, well-formed or broken on purpose, for the sound tests.
 * Little-endian helpers feed the chunk and format builders, and Riff wraps the finished chunks in
 * a file header. Declared sizes can be passed separately from the real ones, which lets a test
 * describe a file that lies about its length.
 */
#include "tests/sound/sound_files.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/le_bytes.h"

namespace wav {

std::string Le16(uint16_t value) {
  std::string bytes;
  PutLe16(bytes, value);
  return bytes;
}

std::string Le32(uint32_t value) {
  std::string bytes;
  PutLe32(bytes, value);
  return bytes;
}

std::string Chunk(const std::string& id, const std::string& body, uint32_t declaredSize) {
  std::string bytes = id + Le32(declaredSize) + body;
  // RIFF chunks start at even offsets, so an odd body gets a padding byte that the size derived
  // from the body leaves out.
  if (body.size() % 2) bytes += '\0';
  return bytes;
}
std::string Chunk(const std::string& id, const std::string& body) {
  return Chunk(id, body, uint32_t(body.size()));
}

std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                   uint16_t blockAlign, size_t bytes) {
  std::string body = Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) +
                     Le16(blockAlign) + Le16(bits) + Le16(0);
  // The fields above take 18 bytes: 16 drops the trailing extra size, 10 cuts into the byte rate.
  body.resize(bytes);
  return body;
}
std::string PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes) {
  return Format(1, channels, rate, bits, uint16_t(channels * bits / 8), bytes);
}

std::string Riff(const std::string& chunks, uint32_t declaredSize) {
  return "RIFF" + Le32(declaredSize) + "WAVE" + chunks;
}
// The 4 counts "WAVE", so an empty chunk list declares 4.
std::string Riff(const std::string& chunks) { return Riff(chunks, uint32_t(4 + chunks.size())); }

std::string Tone(uint16_t channels, uint32_t rate, uint16_t bits, double seconds) {
  std::string samples;
  const int frames = int(rate * seconds);
  for (int i = 0; i < frames; ++i) {
    const double wave = 0.3 * std::sin(2 * M_PI * 440.0 * i / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        // 8-bit samples are unsigned around 128, here within 89 to 166; 16-bit ones are signed
        // around 0.
        samples += char(uint8_t(128 + wave * 127));
      } else {
        samples += Le16(uint16_t(int16_t(wave * 32767)));
      }
    }
  }
  return Riff(Chunk("fmt ", PcmFormat(channels, rate, bits)) + Chunk("data", samples));
}

}  // namespace wav
