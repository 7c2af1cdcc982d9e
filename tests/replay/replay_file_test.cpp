/*
 * Builds recordings in memory, passes them through the encoder and decoder, and checks either that
 * the same recording comes back or that the bytes are refused with the expected reason. Damaged
 * input comes from two sources: recordings with inconsistent fields, which the encoder writes
 * without objecting, and good files whose bytes are then cut, flipped or extended. The expected
 * reasons also fix the order of some of the decoder's checks, so reordering those can fail a test
 * although each check still works.
 */
#include "replay/replay_file.h"

#include <gtest/gtest.h>

namespace replay {
namespace {

// A recording as a run leaves it: runs, a checkpoint per 60 frames, the end.
Recording Make(std::vector<Run> runs, uint16_t start = StartGuideShown) {
  Recording rec;
  rec.start = start;
  rec.runs = std::move(runs);
  for (const Run& run : rec.runs) rec.frameCount += run.frames;
  // Rounds down, so an unfinished stretch gets no checkpoint: 302 frames give 5, and fewer than 60
  // give none.
  for (uint32_t i = 0; i < rec.frameCount / kCheckpointFrames; ++i) {
    // Neighbouring checkpoints differ, so a swapped or repeated one breaks the comparison.
    rec.checkpoints.push_back(0x0123456789ABCDEFull * (i + 1));
  }
  // Differs from frameCount so that mixing up the two fields shows. For fewer than 3 frames the
  // unsigned subtraction wraps round, and the one-frame round trip expects even that value back.
  rec.finalPlayFrames = rec.frameCount - 3;
  rec.finalDigest = 0xFEDCBA9876543210ull;
  return rec;
}

Decoded Decode(const std::vector<uint8_t>& bytes) {
  // An empty vector may give a null pointer here, with size 0.
  return DecodeReplay(bytes.data(), bytes.size());
}

TEST(ReplayFile, EncodesAndDecodesTheSameRecording) {
  // The second case ends a run exactly on the checkpoint at frame 60. In the third, 127, 128 and
  // 16384 are where a length stored seven bits to a byte needs one, two and three bytes.
  const Recording cases[] = {
      Make({{AnswerWindowActive | AnswerDrawn, 1}}, 0),
      Make({{AnswerWindowActive | AnswerDrawn, 59}, {kAnswerBits, 1}, {0, 200}}),
      Make({{AnswerDrawn, 127}, {AnswerButton1, 128}, {AnswerF9, 16384}, {AnswerEscape, 5}},
           kStartBits),
  };
  for (const Recording& rec : cases) {
    const std::vector<uint8_t> bytes = EncodeReplay(rec);
    const Decoded decoded = Decode(bytes);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.recording, rec);
  }
}

TEST(ReplayFile, LayoutStartsWithMagicVersionAndFrameCount) {
  const std::vector<uint8_t> bytes = EncodeReplay(Make({{AnswerDrawn, 300}, {0, 2}}));
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 16);
  // Numbers are stored low byte first: version 1, start flags 1, frame count 46 + 1 * 256 = 302,
  // then 2 runs.
  EXPECT_EQ(head, (std::vector<uint8_t>{'V', 'R', 'P', 'L', 1, 0, 1, 0, 46, 1, 0, 0, 2, 0, 0, 0}));
  // Two runs (answers, then 300 as two length bytes and 2 as one), five
  // checkpoints, final frames and digest, checksum.
  EXPECT_EQ(bytes.size(), 16u + 4 + 3 + 5 * 8 + 4 + 8 + 4);
}

// Every damaged file is refused with its reason, never read in part.
TEST(ReplayFile, DamagedFilesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> good = EncodeReplay(Make({{AnswerDrawn, 130}, {AnswerButton2, 7}}));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  // The wrong magic and the later version come in only six bytes, so both must be judged before a
  // whole header is demanded.
  std::vector<Case> cases = {
      {"empty", {}, "cut short"},
      {"three bytes", {'V', 'R', 'P'}, "cut short"},
      {"other magic", {'R', 'I', 'F', 'F', 1, 0}, "not a replay file"},
      {"a later version", {'V', 'R', 'P', 'L', 2, 0}, "replay version 2 is not known"},
      {"header only", {good.begin(), good.begin() + 16}, "cut short"},
      {"no frames", EncodeReplay(Make({})), "frame count of 0"},
      {"runs beyond the frames", EncodeReplay([] {
         // The runs hold 5 frames. Both 4 and 6 stay below the first checkpoint, so only the sum
         // is wrong.
         Recording rec = Make({{0, 3}, {1, 2}});
         rec.frameCount = 4;
         return rec;
       }()),
       "runs do not add up"},
      {"runs short of the frames", EncodeReplay([] {
         Recording rec = Make({{0, 3}, {1, 2}});
         rec.frameCount = 6;
         return rec;
       }()),
       "runs do not add up"},
      {"an empty run", EncodeReplay(Make({{0, 3}, {1, 0}, {0, 2}})), "is empty"},
      {"two runs alike", EncodeReplay(Make({{2, 3}, {2, 4}})), "same answers"},
      {"an unknown answer", EncodeReplay(Make({{0x400, 3}})), "unknown answers"},
      {"unknown start flags", EncodeReplay(Make({{0, 3}}, 0x10)), "unknown start flags"},
  };
  std::vector<uint8_t> flipped = good;
  // The last 4 bytes are the checksum and the 8 before them the digest, so this hits the digest's
  // third byte. A digest may hold any value, which leaves the checksum to notice.
  flipped[good.size() - 10] ^= 0x01;  // inside the final digest
  cases.push_back({"a flipped bit", flipped, "checksum"});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"a byte after the end", longer, "1 byte after its end"});
  // The second byte already breaks the magic, so this reason appears only if size is checked
  // first.
  cases.push_back({"too large", std::vector<uint8_t>(kMaxFileBytes + 1, 'V'), "too large"});
  for (const Case& c : cases) {
    const Decoded decoded = Decode(c.bytes);
    EXPECT_FALSE(decoded.ok) << c.what;
    EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.what << ": " << decoded.error;
  }
}

// A count of one takes its noun in the singular.
TEST(ReplayFile, ReasonsCountBytesAndFramesInTheirNumber) {
  const std::vector<uint8_t> good = EncodeReplay(Make({{AnswerDrawn, 130}, {AnswerButton2, 7}}));
  std::vector<uint8_t> oneMore = good, twoMore = good;
  oneMore.push_back(0);
  twoMore.insert(twoMore.end(), {0, 0});
  // More runs than frames has its own reason; the single two-frame run below passes that count and
  // fails on the sum.
  Recording twoRunsInOneFrame = Make({{0, 1}, {1, 1}});
  twoRunsInOneFrame.frameCount = 1;
  Recording runLongerThanOneFrame = Make({{0, 2}});
  runLongerThanOneFrame.frameCount = 1;
  const struct {
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {{'V'}, "cut short: it ends after 1 byte"},
      {{'V', 'R'}, "cut short: it ends after 2 bytes"},
      {oneMore, "damaged: 1 byte after its end"},
      {twoMore, "damaged: 2 bytes after its end"},
      {EncodeReplay(twoRunsInOneFrame), "damaged: 2 runs of answers for 1 frame"},
      {EncodeReplay(runLongerThanOneFrame), "damaged: the runs do not add up to 1 frame"},
  };
  // Compares the whole text, where the test above looks only for a part of it.
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes).error, c.error);
}

TEST(ReplayFile, EveryCutOfAFileIsRefused) {
  const std::vector<uint8_t> good =
      EncodeReplay(Make({{AnswerDrawn, 130}, {AnswerButton2, 20000}, {0, 1}}));
  // Stops one byte short of the full size, which would decode.
  for (std::size_t size = 0; size < good.size(); ++size) {
    const Decoded decoded = DecodeReplay(good.data(), size);
    EXPECT_FALSE(decoded.ok) << size;
    EXPECT_FALSE(decoded.error.empty()) << size;
  }
}

// The bound the README states: the longest run whose answers change in every
// frame fills the largest file exactly.
TEST(ReplayFile, LongestRunWithAnAnswerChangeInEveryFrameIsTheLargestFile) {
  std::vector<replay::Run> runs(kMaxFrames);
  // Alternating answers keep neighbouring runs different, since two alike in a row are refused.
  for (uint32_t i = 0; i < kMaxFrames; ++i) runs[i] = {static_cast<uint16_t>(i % 2), 1};
  const std::vector<uint8_t> bytes = EncodeReplay(Make(std::move(runs)));
  // Each run takes 3 bytes: 4194304 * 3, plus 69905 checkpoints * 8, plus 32 for header, final
  // values and checksum, makes 13142184.
  EXPECT_EQ(bytes.size(), kMaxFileBytes);
  const Decoded decoded = Decode(bytes);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.recording.frameCount, kMaxFrames);

  // A single run keeps this file far below the size limit, so the frame count is what gets it
  // refused.
  Recording longer = Make({{0, kMaxFrames + 1}});
  EXPECT_NE(Decode(EncodeReplay(longer)).error.find("frame count of 4194305"), std::string::npos);
}

}  // namespace
}  // namespace replay
