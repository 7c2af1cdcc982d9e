#pragma once
#include <cstdint>
#include <string>

#include "tests/support/temp_folder.h"

// Small WAV files built byte by byte, so each test shows the fault it feeds.
namespace wav {

std::string Le16(uint16_t value);
std::string Le32(uint32_t value);

// A chunk with its true size, or with the size given.
std::string Chunk(const std::string& id, const std::string& body);
std::string Chunk(const std::string& id, const std::string& body, uint32_t declaredSize);

// The format record: 16 bytes, or 18 with a zero extra size.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                   uint16_t blockAlign, size_t bytes = 16);
std::string PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes = 16);

// "RIFF" <size> "WAVE" <chunks>; the size is the true one unless given.
std::string Riff(const std::string& chunks);
std::string Riff(const std::string& chunks, uint32_t declaredSize);

// A complete PCM file with a tone of the given length.
std::string Tone(uint16_t channels, uint32_t rate, uint16_t bits, double seconds);

}  // namespace wav
