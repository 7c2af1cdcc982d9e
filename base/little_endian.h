#pragma once
// The game's files (DDS and BMP images, WAV sounds, the record) store their
// numbers little-endian, whatever machine reads them.
#include <cstdint>

constexpr uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A four-character code ("RIFF", "DXT1") read as the 32-bit number it is in a file.
constexpr uint32_t FourCC(const char (&code)[5]) {
  const uint8_t bytes[4] = {uint8_t(code[0]), uint8_t(code[1]), uint8_t(code[2]), uint8_t(code[3])};
  return ReadLe32(bytes);
}
