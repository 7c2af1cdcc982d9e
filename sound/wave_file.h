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
constexpr size_t kWaveFormatBytes = 18;

// LoadWave's result codes; ReadWaveFile gives the first seven.
enum WaveResult {
  WaveLoaded = 0,      // also when a slot already carries the name
  WaveNotOpened = 1,   // the file cannot be opened for reading
  WaveNoWaveForm = 2,  // no RIFF chunk of the form type "WAVE"
  WaveNoChunk = 3,     // no chunk header after the form type
  WaveNotPcm = 4,      // fewer than 18 format bytes, or a format tag other than 1
  WaveNoData = 5,      // no "data" chunk inside the RIFF chunk
  WaveShortData = 6,   // the data chunk is shorter than its size says
  WaveNoBuffer = 7,    // the platform refused the sound buffer
  WaveNoFreeSlot = 8,  // no slot can be made free
};

// Reads a WAV file by the game's reading rule.
WaveResult ReadWaveFile(const std::string& path, WaveFormat& format, std::vector<uint8_t>& samples);
