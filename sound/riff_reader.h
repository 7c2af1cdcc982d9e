#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/little_endian.h"

struct RiffChunk {
  uint32_t id = 0;
  uint32_t size = 0;
  uint64_t dataOffset = 0;  // file offset of the chunk's body
};

// A forward reader of RIFF files: descends into chunks, ascends out of them
// and reads their bodies. Every size in the file is checked against the
// file's real length before it is used, so a lying size only makes a search
// or a read fail.
class RiffReader {
 public:
  RiffReader() = default;
  ~RiffReader();
  RiffReader(const RiffReader&) = delete;
  RiffReader& operator=(const RiffReader&) = delete;

  bool Open(const std::string& path);

  // From the start of the file: the first top-level "RIFF" chunk with this
  // form type. Leaves the position right after the form type.
  bool FindRiff(uint32_t formType, RiffChunk& riff);
  // The chunk whose header stands at the current position, whatever its id.
  bool Descend(RiffChunk& chunk);
  // Searches the rest of the parent's body for a chunk with this id.
  bool FindChunk(uint32_t id, const RiffChunk& parent, RiffChunk& chunk);
  // Moves past the end of the chunk and its pad byte.
  void Ascend(const RiffChunk& chunk);

  // Reads up to count bytes at the current position; returns how many were read.
  size_t Read(void* destination, size_t count);
  uint64_t BytesLeft() const { return position_ < fileSize_ ? fileSize_ - position_ : 0; }

 private:
  bool ReadHeader(RiffChunk& chunk);

  std::FILE* file_ = nullptr;
  uint64_t fileSize_ = 0;
  uint64_t position_ = 0;
};
