#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The 18-byte format record of a WAV file, in the file's order.
struct WaveFormat {
  uint16_t formatTag = 0;  // 1 = PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};
constexpr size_t WaveFormatBytes = 18;

// Reads a WAV file by the game's reading rule. Results are LoadWave's codes:
// 0 read; 1 not opened; 2 no RIFF "WAVE" chunk; 3 no chunk header after the
// form type; 4 fewer than 18 format bytes or not PCM; 5 no "data" chunk;
// 6 the data chunk is shorter than its size says.
int ReadWaveFile(const std::string& path, WaveFormat& format, std::vector<uint8_t>& samples);
