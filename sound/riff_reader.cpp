/*
 * Walks the file by one offset, position_, to which Read seeks before every fread, so the stream's
 * own position carries nothing between calls. A header read leaves the offset at the chunk's body;
 * a search stops there on a match or else jumps past the body. Before Open succeeds the length is
 * zero, so reads return nothing.
 */
#include "sound/riff_reader.h"

#include "base/little_endian.h"
#include "base/platform/files.h"

namespace {
// RIFF pads every odd-sized chunk body to an even length.
uint64_t PaddedEnd(const RiffChunk& chunk) {
  // The sum is 64-bit, so a huge size does not wrap: 5 bytes at offset 20 end at 25, and the next
  // header stands at 26.
  return chunk.dataOffset + chunk.size + (chunk.size & 1u);
}
}  // namespace

RiffReader::~RiffReader() {
  if (file_) std::fclose(file_);
}

bool RiffReader::Open(const std::string& path) {
  // A folder or a FIFO is no file to read: it gives 1 like a missing one.
  file_ = platform::OpenRegularFile(path.c_str());
  if (!file_) return false;
  if (fseeko(file_, 0, SEEK_END) != 0) return false;
  const off_t size = ftello(file_);
  if (size < 0) return false;
  fileSize_ = static_cast<uint64_t>(size);
  position_ = 0;
  return true;
}

size_t RiffReader::Read(void* destination, size_t count) {
  if (count > BytesLeft()) count = static_cast<size_t>(BytesLeft());
  if (count == 0) return 0;
  if (fseeko(file_, static_cast<off_t>(position_), SEEK_SET) != 0) return 0;
  const size_t read = std::fread(destination, 1, count, file_);
  position_ += read;
  return read;
}

bool RiffReader::ReadHeader(RiffChunk& chunk) {
  uint8_t header[8];
  // Kept first, because Read moves position_.
  const uint64_t start = position_;
  if (Read(header, sizeof header) != sizeof header) return false;
  chunk.id = ReadLe32(header);
  chunk.size = ReadLe32(header + 4);
  chunk.dataOffset = start + 8;
  return true;
}

bool RiffReader::FindRiff(uint32_t formType, RiffChunk& riff) {
  position_ = 0;
  for (;;) {
    RiffChunk chunk;
    if (!ReadHeader(chunk)) return false;
    if (chunk.id == FourCC("RIFF")) {
      uint8_t type[4];
      if (Read(type, sizeof type) != sizeof type) return false;
      if (ReadLe32(type) == formType) {
        riff = chunk;
        return true;
      }
    }
    // Even a size of 0 lands 8 bytes past this header's start, so the loop ends at the end of the
    // file.
    Ascend(chunk);
  }
}

bool RiffReader::Descend(RiffChunk& chunk) { return ReadHeader(chunk); }

bool RiffReader::FindChunk(uint32_t id, const RiffChunk& parent, RiffChunk& chunk) {
  const uint64_t parentEnd = parent.dataOffset + parent.size;
  // Only the header must fit in the parent; a match's body may still run past it.
  while (position_ + 8 <= parentEnd) {
    if (!ReadHeader(chunk)) return false;
    if (chunk.id == id) return true;
    Ascend(chunk);
  }
  return false;
}

void RiffReader::Ascend(const RiffChunk& chunk) { position_ = PaddedEnd(chunk); }
