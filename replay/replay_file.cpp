/*
 * Turns a Recording into the bytes of a replay and back. Both directions walk one layout, low byte
 * first: a 16-byte header, the runs of equal answers, the checkpoint digests and a 16-byte trailer
 * that closes with a CRC-32 of what precedes it. Encoding writes what it is given unchecked, so
 * the caller must hand over a consistent Recording. Decoding tests sizes and values as it goes and
 * returns a message at the first mismatch. A change to the layout has to be made in both functions
 * and in the size constants.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <array>

#include "base/counted.h"

namespace replay {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'R', 'P', 'L'};
// Magic 4, version 2, start flags 2, frame count 4 and run count 4 make 16.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kTrailerBytes = 16;  // final play frames, final digest, checksum
// Four groups of 7 bits hold 28 bits. kMaxFrames is 2^22, which needs 23, so three groups would be
// too few.
constexpr int kMaxLengthBytes = 4;         // LEB128 groups for a length up to kMaxFrames

// CRC-32 as zip and PNG use it (reflected, polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* bytes, std::size_t size) {
  // Built on the first call and kept. Entry i is the effect of eight shift steps on byte i, so the
  // loop below takes a whole byte per lookup.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  void Bytes(const uint8_t* bytes, std::size_t size) { out.insert(out.end(), bytes, bytes + size); }
  void Uint(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  // Low 7 bits first, with bit 7 set while more groups follow: 300 becomes AC 02. The do loop
  // gives 0 one byte as well.
  void Length(uint32_t value) {
    do {
      const auto group = static_cast<uint8_t>(value & 0x7F);
      value >>= 7;
      out.push_back(value != 0 ? group | 0x80 : group);
    } while (value != 0);
  }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  Reader(const uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  // Uint and Byte do no bounds check, so callers establish the room first. The subtraction cannot
  // wrap while at_ stays within size_, whereas at_ + count could.
  bool Has(std::size_t count) const { return size_ - at_ >= count; }
  uint64_t Uint(int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= uint64_t{bytes_[at_++]} << (8 * i);
    return value;
  }
  uint8_t Byte() { return bytes_[at_++]; }
  std::size_t at() const { return at_; }

 private:
  const uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

Decoded Fail(std::string error) {
  Decoded decoded;
  decoded.error = std::move(error);
  return decoded;
}

std::string CutShort(std::size_t size) {
  return "cut short: it ends after " + Counted(size, "byte");
}

}  // namespace

std::vector<uint8_t> EncodeReplay(const Recording& recording) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.Uint(kVersion, 2);
  w.Uint(recording.start, 2);
  w.Uint(recording.frameCount, 4);
  w.Uint(recording.runs.size(), 4);
  for (const Run& run : recording.runs) {
    w.Uint(run.answers, 2);
    w.Length(run.frames);
  }
  // No count is written for these: the decoder works it out as frameCount / 60, so the vector must
  // hold exactly that many.
  for (uint64_t digest : recording.checkpoints) w.Uint(digest, 8);
  w.Uint(recording.finalPlayFrames, 4);
  w.Uint(recording.finalDigest, 8);
  w.Uint(Crc32(w.out.data(), w.out.size()), 4);
  return w.out;
}

Decoded DecodeReplay(const uint8_t* bytes, std::size_t size) {
  if (size > kMaxFileBytes) {
    return Fail("too large: a replay has at most " + std::to_string(kMaxFileBytes) + " bytes");
  }
  // With fewer than 4 bytes the magic cannot be compared, and the file is reported as cut short
  // instead.
  if (size >= 4 && !std::equal(kMagic, kMagic + 4, bytes)) {
    return Fail("not a replay file (it does not start with \"VRPL\")");
  }
  if (size < 6) return Fail(CutShort(size));
  Reader r(bytes, size);
  r.Uint(4);
  if (const auto version = r.Uint(2); version != kVersion) {
    return Fail("replay version " + std::to_string(version) + " is not known (this game reads " +
                std::to_string(kVersion) + ")");
  }
  if (!r.Has(kHeaderBytes - 6)) return Fail(CutShort(size));

  Decoded decoded;
  Recording& rec = decoded.recording;
  rec.start = static_cast<uint16_t>(r.Uint(2));
  rec.frameCount = static_cast<uint32_t>(r.Uint(4));
  const auto runCount = static_cast<uint32_t>(r.Uint(4));
  if (rec.frameCount == 0 || rec.frameCount > kMaxFrames) {
    return Fail("damaged: a frame count of " + std::to_string(rec.frameCount) +
                " (a replay has 1 to " + std::to_string(kMaxFrames) + ")");
  }
  if (runCount == 0 || runCount > rec.frameCount) {
    return Fail("damaged: " + std::to_string(runCount) + " runs of answers for " +
                Counted(rec.frameCount, "frame"));
  }
  // Each run takes at least three bytes: checked before anything is reserved.
  if (!r.Has(3 * std::size_t{runCount})) return Fail(CutShort(size));
  rec.runs.reserve(runCount);
  uint64_t frames = 0;
  for (uint32_t i = 0; i < runCount; ++i) {
    if (!r.Has(2)) return Fail(CutShort(size));
    Run run;
    run.answers = static_cast<uint16_t>(r.Uint(2));
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      if (group == kMaxLengthBytes)
        return Fail("damaged: run " + std::to_string(i) + " is too long");
      if (!r.Has(1)) return Fail(CutShort(size));
      const uint8_t b = r.Byte();
      // A last group of 0 after the first would be a second spelling of a shorter length.
      if (group > 0 && b == 0) return Fail("damaged: run " + std::to_string(i) + " is misspelt");
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
      if ((b & 0x80) == 0) break;
    }
    run.frames = length;
    if ((run.answers & ~kAnswerBits) != 0) {
      return Fail("damaged: run " + std::to_string(i) + " has unknown answers");
    }
    if (length == 0) return Fail("damaged: run " + std::to_string(i) + " is empty");
    // Equal neighbours could be written as one run, so refusing them leaves a recording a single
    // valid spelling.
    if (!rec.runs.empty() && rec.runs.back().answers == run.answers) {
      return Fail("damaged: runs " + std::to_string(i - 1) + " and " + std::to_string(i) +
                  " have the same answers");
    }
    frames += length;
    // Stops once the sum passes frameCount, and the test after the loop reports it. With a
    // frameCount of 100, runs of 60 and 50 stop here at 110.
    if (frames > rec.frameCount) break;
    rec.runs.push_back(run);
  }
  if (frames != rec.frameCount) {
    return Fail("damaged: the runs do not add up to " + Counted(rec.frameCount, "frame"));
  }
  const std::size_t checkpoints = rec.frameCount / kCheckpointFrames;
  // For 150 frames there are 2 checkpoints, so 16 + 16 = 32 bytes must remain, and by the next
  // test exactly 32.
  if (!r.Has(8 * checkpoints + kTrailerBytes)) return Fail(CutShort(size));
  if (r.at() + 8 * checkpoints + kTrailerBytes != size) {
    return Fail("damaged: " + Counted(size - r.at() - 8 * checkpoints - kTrailerBytes, "byte") +
                " after its end");
  }
  rec.checkpoints.reserve(checkpoints);
  for (std::size_t i = 0; i < checkpoints; ++i) rec.checkpoints.push_back(r.Uint(8));
  rec.finalPlayFrames = static_cast<uint32_t>(r.Uint(4));
  rec.finalDigest = r.Uint(8);
  // The checksum does not cover its own four bytes, hence size - 4.
  if (static_cast<uint32_t>(r.Uint(4)) != Crc32(bytes, size - 4)) {
    return Fail("damaged: its checksum does not match its contents");
  }
  if ((rec.start & ~kStartBits) != 0) return Fail("damaged: unknown start flags");
  decoded.ok = true;
  return decoded;
}

}  // namespace replay
