#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

// One play frame's input (PlayInput), one bit each.
enum AnswerBit : uint16_t {
  AnswerButton1 = 1 << 0,
  AnswerButton2 = 1 << 1,
  AnswerEscape = 1 << 2,
  AnswerF4 = 1 << 3,
  AnswerF9 = 1 << 4,
  AnswerStart = 1 << 5,  // a pad's Start: read as a pause like Escape, never written
  AnswerBack = 1 << 6,
  AnswerWindowActive = 1 << 7,
  // The frame's scene was drawn: every drawn frame takes one of the generator's
  // values for each green or orange ball's halo.
  AnswerDrawn = 1 << 8,
  // Not an answer but an event: the window lost the focus before this frame,
  // and the run paused for it.
  AnswerFocusPause = 1 << 9,
};
constexpr uint16_t kAnswerBits = 0x3FF;

// How the run found what it carries over from before its start.
enum StartBit : uint16_t {
  StartGuideShown = 1 << 0,
  StartRotateLatch = 1 << 1,
  StartJumpLatch = 1 << 2,
  StartEscapeLatch = 1 << 3,
};
constexpr uint16_t kStartBits = 0x0F;

// A state digest is kept after every this many recorded frames.
constexpr uint32_t kCheckpointFrames = 60;
// 19 hours 25 minutes of play at 60 frames a second.
constexpr uint32_t kMaxFrames = 1u << 22;
constexpr uint16_t kVersion = 1;

struct Run {
  uint16_t answers = 0;
  uint32_t frames = 0;

  bool operator==(const Run&) const = default;
};

// A whole run: enough to play it again frame by frame.
struct Recording {
  uint16_t start = 0;
  std::vector<Run> runs;  // adjacent runs differ in their answers
  uint32_t frameCount = 0;
  std::vector<uint64_t> checkpoints;  // after frame 60, 120, ... of frameCount
  uint32_t finalPlayFrames = 0;
  uint64_t finalDigest = 0;

  bool operator==(const Recording&) const = default;
};

// The largest file the reader takes: a run of kMaxFrames frames whose answers
// change in every frame.
constexpr std::size_t kMaxFileBytes =
    16 + 3 * std::size_t{kMaxFrames} + 8 * (kMaxFrames / kCheckpointFrames) + 16;

std::vector<uint8_t> EncodeReplay(const Recording& recording);

struct Decoded {
  bool ok = false;
  Recording recording;
  std::string error;  // why the bytes are not a replay, when !ok
};
Decoded DecodeReplay(const uint8_t* bytes, std::size_t size);

}  // namespace replay
