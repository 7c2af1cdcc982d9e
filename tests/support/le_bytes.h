#pragma once
// Numbers appended to a file's bytes the way the game's files store them:
// little-endian. Bytes is a std::string or a std::vector<uint8_t>.
#include <cstdint>

template <typename Bytes>
void PutLe16(Bytes& out, uint16_t value) {
  using Byte = typename Bytes::value_type;
  out.push_back(static_cast<Byte>(value & 0xFF));
  out.push_back(static_cast<Byte>(value >> 8));
}

template <typename Bytes>
void PutLe32(Bytes& out, uint32_t value) {
  PutLe16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutLe16(out, static_cast<uint16_t>(value >> 16));
}
