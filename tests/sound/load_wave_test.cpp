/*
 * Writes small WAV files, whole or damaged, to a temporary folder and checks the code
 * CDirectSound::LoadWave returns for them, then asks FindSlot whether the name took a slot. The
 * fixture's tests run on an initialized sound object. The two device tests make their own, since
 * opening the mixer, or leaving it unopened, is what they examine. Special files are loaded in a
 * child process with a time limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/game_files.h"
#include "sound/direct_sound.h"
#include "sound/platform/audio.h"
#include "tests/sound/sound_files.h"
#include "tests/support/child_process.h"
#include "tests/support/hostile_files.h"
#include "tests/support/stderr_capture.h"

namespace {

using namespace wav;
using namespace std::string_literals;

// 400 bytes, the length the damaged cases count from: a data chunk declaring 401 is one byte
// short.
const std::string kSamples(400, '\x40');
const std::string kPcm16 = Chunk("fmt ", PcmFormat(1, 22050, 16));
const std::string kData = Chunk("data", kSamples);

struct ReadCase {
  const char* name;
  std::string bytes;
  // The code LoadWave should return. The rows are grouped by it: 2 when no RIFF header of form
  // WAVE is found, 3 for no whole chunk header after it, 4 for a first chunk that holds no PCM
  // format, 5 for no data chunk reached, 6 for too few data bytes, 7 for refused format values or
  // empty data.
  int expected;
};

// The first chunk is taken as the format whatever its id: PCM bytes under "junk" load, while 18
// letters 'a' under "LIST" read as tag 0x6161 and give 4. Literals with zero bytes inside need the
// s suffix, or the string would end at the first zero. In the row with data outside the RIFF size,
// the declared 28 is 4 for the form type plus the 24-byte fmt chunk, so the data chunk lies beyond
// it.
const ReadCase kCases[] = {
    // Layouts that load.
    {"8-bit mono", Tone(1, 11025, 8, 0.05), 0},
    {"8-bit stereo", Tone(2, 8000, 8, 0.05), 0},
    {"16-bit mono", Tone(1, 22050, 16, 0.05), 0},
    {"16-bit stereo", Tone(2, 44100, 16, 0.05), 0},
    {"18-byte format", Riff(Chunk("fmt ", PcmFormat(2, 48000, 16, 18)) + kData), 0},
    {"16-byte format, other chunks before data",
     Riff(kPcm16 + Chunk("LIST", "INFOISFT\x03\0\0\0abc"s) + Chunk("odd ", "x") + kData), 0},
    {"a chunk before fmt whose body is a PCM format",
     Riff(Chunk("junk", PcmFormat(1, 8000, 8, 18)) + kPcm16 + kData), 0},
    // 14 format bytes in their chunk; bits and extra size come from the next
    // chunk's id, 08 00 00 00, which the search for "data" then skips.
    {"format read on past a 14-byte chunk",
     Riff(Chunk("fmt ", PcmFormat(1, 8000, 8).substr(0, 14)) + Chunk("\x08\0\0\0"s, "") + kData),
     0},
    {"RIFF size far beyond the file", Riff(kPcm16 + kData, 0xFFFFFFF0u), 0},
    {"another RIFF form first", Riff("").replace(8, 4, "AVI ") + Riff(kPcm16 + kData), 0},

    {"empty file", "", 2},
    {"not RIFF", "RIFX" + Riff(kPcm16 + kData).substr(4), 2},
    {"RIFF of another form only", Riff(kPcm16 + kData).replace(8, 4, "AVI "), 2},
    {"RIFF header cut short", "RIFF\x10\0\0\0WA"s, 2},
    {"leading chunk whose size runs past the end", Chunk("junk", "", 0x7FFFFFF0u) + Riff(kData), 2},

    {"nothing after the form type", Riff(""), 3},
    {"half a chunk header after the form type", Riff("fmt \x10\0"s), 3},

    {"compressed format", Riff(Chunk("fmt ", Format(2, 1, 22050, 4, 512)) + kData), 4},
    {"another chunk before fmt", Riff(Chunk("LIST", std::string(18, 'a')) + kPcm16 + kData), 4},
    {"format cut by the end of the file", Riff(Chunk("fmt ", PcmFormat(1, 8000, 8, 10))), 4},

    {"no data chunk", Riff(kPcm16 + Chunk("LIST", "abcd")), 5},
    {"data outside the RIFF size", Riff(kPcm16 + kData, 4 + uint32_t(kPcm16.size())), 5},
    {"chunk before data whose size runs past the end",
     Riff(kPcm16 + Chunk("LIST", "abcd", 0xFFFFFFF0u) + kData), 5},

    {"data shorter than its size", Riff(kPcm16 + Chunk("data", kSamples, 401)), 6},
    {"data size near 4 GiB", Riff(kPcm16 + Chunk("data", kSamples, 0xFFFFFFFFu)), 6},

    {"zero channels", Riff(Chunk("fmt ", Format(1, 0, 22050, 16, 2)) + kData), 7},
    {"rate 0", Riff(Chunk("fmt ", Format(1, 1, 0, 16, 2)) + kData), 7},
    {"odd block alignment", Riff(Chunk("fmt ", Format(1, 1, 22050, 16, 3)) + kData), 7},
    {"24-bit samples", Riff(Chunk("fmt ", PcmFormat(1, 22050, 24)) + kData), 7},
    {"rate beyond 32 bits signed", Riff(Chunk("fmt ", Format(1, 1, 0x80000000u, 8, 1)) + kData), 7},
    {"empty data", Riff(kPcm16 + Chunk("data", "")), 7},
};

class LoadWave : public ::testing::Test {
 protected:
  // Without Initialize even a good file gives 7, so a failure here must stop the test before its
  // body.
  void SetUp() override { ASSERT_EQ(sound.Initialize(), 0); }
  CDirectSound sound;
  TempFolder folder;
};

TEST_F(LoadWave, ReadingRuleTable) {
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write("case.wav", c.bytes);
    EXPECT_EQ(sound.LoadWave(path.c_str()), c.expected);
    // Only a load records the name; a failure leaves the slot free.
    EXPECT_EQ(sound.FindSlot(path.c_str()), c.expected == 0 ? 0 : -1);
    // A recorded name answers 0 without its file being read, and the rows share one path, so a
    // slot kept from one row would hide the result of the next.
    sound.ReleaseAll();
  }
}

// Anything that is not a file to read cannot be opened for reading: a FIFO
// neither, and without waiting for a writer.
TEST_F(LoadWave, WhatIsNoFileToReadIsOne) {
  const std::filesystem::path missing = folder.Path() / "none.wav";
  const std::filesystem::path directory = folder.Path() / "folder.wav";
  const std::filesystem::path fifo = folder.Path() / "fifo.wav";
  const std::filesystem::path link = folder.Path() / "link.wav";
  std::filesystem::create_directory(directory);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory_symlink(directory, link);
  for (const auto& path : {missing, directory, fifo, link}) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_EQ(sound.LoadWave(path.c_str()), 1);
    EXPECT_EQ(sound.FindSlot(path.c_str()), -1);
  }
  for (const SpecialFileCase& c : kSpecialFiles) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path special = folder.Path() / "special.wav";
    ASSERT_TRUE(MakeSpecialFile(c.kind, special));
    // If the load blocks, the alarm ends the child after 5 seconds and the text names the signal
    // instead of being "1", so the test fails rather than hangs.
    EXPECT_EQ(RunInChild([&] { return std::to_string(sound.LoadWave(special.c_str())); }, 5), "1");
  }
}

TEST_F(LoadWave, LoadedNameAnswersWithoutTheFile) {
  const std::string path = folder.Write("coin.wav", Tone(1, 8000, 8, 0.05));
  ASSERT_EQ(sound.LoadWave(path.c_str()), 0);
  // With the file gone, a second load that opened it would give 1; 0 shows that the name alone
  // answered.
  std::remove(path.c_str());
  EXPECT_EQ(sound.LoadWave(path.c_str()), 0);
  EXPECT_EQ(sound.FindSlot(path.c_str()), 0);
  EXPECT_EQ(sound.FindSlot((folder.Path().string() + "//coin.wav").c_str()), -1);  // byte for byte
}

TEST_F(LoadWave, BackslashNameOpensRelativeToCurrentFolder) {
  folder.Write("data/pi47.wav", Tone(1, 8000, 8, 0.05));
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  // An ASSERT would leave the test here on failure, with the process still in the temporary
  // folder.
  EXPECT_EQ(sound.LoadWave(kBurstSound), 0);
  std::filesystem::current_path(before);
  EXPECT_EQ(sound.FindSlot(kBurstSound), 0);
  EXPECT_EQ(sound.FindSlot("data/pi47.wav"), -1);
}

// A machine without a sound device still plays the game: the mixer opens on
// SDL's silent driver, every sound call works, and one line on stderr says why.
TEST(SoundDevice, WithoutADeviceTheSilentDriverServes) {
  TempFolder folder;
  // Two seconds long, so that it is still playing when IsPlaying is checked.
  const std::string path = folder.Write("a.wav", Tone(1, 8000, 8, 2.0));
  const struct {
    const char* what;
    const char* driver;
    std::string diskFile;
    const char* reason;  // part of SDL's reason, as stderr gives it
  } cases[] = {
      {"driver not there", "no-such-driver", "", "no-such-driver"},
      {"device does not open", "disk", (folder.Path() / "missing" / "out.raw").string(),
       "Couldn't open"},
  };
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // A copy, because setenv may invalidate the text getenv returned; old itself is later only
  // tested for null.
  const std::string saved = old ? old : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    setenv("SDL_DISKAUDIOFILE", c.diskFile.c_str(), 1);
    CDirectSound sound;
    int result = -1;
    const std::string errors = StderrOf([&] { result = sound.Initialize(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("without sound"), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    EXPECT_EQ(sound.LoadWave(path.c_str()), 0);
    sound.PlaySound(path.c_str());
    EXPECT_TRUE(sound.slots[0].buffer && sound.slots[0].buffer->IsPlaying());
  }
  unsetenv("SDL_DISKAUDIOFILE");
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

// Without a device (not even the silent one) nothing loads or plays, and
// nothing breaks.
TEST(SoundDevice, WithoutAnyDeviceNothingLoadsAndNothingBreaks) {
  TempFolder folder;
  const std::string path = folder.Write("a.wav", Tone(1, 8000, 8, 0.05));
  CDirectSound sound;
  // The file is good; 7, also the code for refused format values, comes here from the mixer never
  // having been opened.
  EXPECT_EQ(sound.LoadWave(path.c_str()), 7);
  sound.PlaySound(path.c_str());
}

}  // namespace
