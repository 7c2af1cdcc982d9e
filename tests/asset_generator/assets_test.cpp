// The generated game files: made the same way every time, and readable the way
// the game reads them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "base/game_files.h"
#include "base/little_endian.h"
#include "graphics/platform/image_file.h"
#include "sound/direct_sound.h"
#include "sound/wave_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

namespace {
namespace fs = std::filesystem;

// Every file the game names, as a path below the game folder.
std::vector<std::string> GameFilePaths() {
  // Each name goes through PathFromFileName, as the other tests here do when they open a file, so
  // the results can be compared directly with paths found on disk.
  std::vector<std::string> paths;
  for (const char* name : kImages) paths.push_back(PathFromFileName(name));
  for (const char* name : kEffectSounds) paths.push_back(PathFromFileName(name));
  paths.push_back(PathFromFileName(kMusicFile));
  return paths;
}

// A file that cannot be opened gives an empty vector rather than an error. Callers therefore check
// the size before comparing, since two missing files would otherwise count as equal.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the raw status of std::system, which is only compared with 0 here. The quotes keep a
// path with spaces in one argument, and without an icon folder the second argument is left out
// altogether rather than passed empty.
int RunGenerator(const fs::path& folder, const fs::path& icons = {}) {
  std::string command =
      std::string("\"") + VINDREL_ASSET_GENERATOR + "\" \"" + folder.string() + "\"";
  if (!icons.empty()) command += " \"" + icons.string() + "\"";
  return std::system(command.c_str());
}

// Two runs into separate folders are compared byte for byte with each other and with the build's
// own files, so output that depended on time, chance or the target folder would show up as a
// difference.
TEST(AssetGenerator, TwoRunsAndTheBuildGiveIdenticalFiles) {
  TempFolder first, second, firstIcons, secondIcons;
  ASSERT_FALSE(first.Path().empty());
  ASSERT_FALSE(second.Path().empty());
  ASSERT_EQ(RunGenerator(first.Path(), firstIcons.Path()), 0);
  ASSERT_EQ(RunGenerator(second.Path(), secondIcons.Path()), 0);
  std::vector<std::string> written;
  // Paths are taken relative to the run's folder so that they match the form GameFilePaths gives.
  // Folders themselves are passed over.
  for (const auto& entry : fs::recursive_directory_iterator(first.Path()))
    if (entry.is_regular_file())
      written.push_back(fs::relative(entry.path(), first.Path()).string());
  std::vector<std::string> named = GameFilePaths();
  // Directory iteration has no fixed order, so both lists are sorted; the comparison then finds a
  // missing file as well as an extra one.
  std::sort(written.begin(), written.end());
  std::sort(named.begin(), named.end());
  EXPECT_EQ(written, named) << "the generator writes exactly the files the game names";
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = ReadBytes(first.Path() / name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, ReadBytes(second.Path() / name));
    EXPECT_EQ(bytes, ReadBytes(fs::path(GameDir()) / name));
  }
  // The icons, beside the game's files and not among them.
  std::vector<std::string> icons = {"vindrel.svg"};
  for (const int size : {16, 32, 48, 64, 128, 256})
    icons.push_back("vindrel-" + std::to_string(size) + ".png");
  // The browser page's.
  for (const char* name : {"vindrel-192.png", "vindrel-512.png", "vindrel-maskable-192.png",
                           "vindrel-maskable-512.png"})
    icons.emplace_back(name);
  // Icons are looked up by name, so a new size is compared only once it is added to the list
  // above.
  for (const std::string& name : icons) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = ReadBytes(firstIcons.Path() / name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, ReadBytes(secondIcons.Path() / name));
    EXPECT_EQ(bytes, ReadBytes(fs::path(VINDREL_BUILT_ICON_DIR) / name));
  }
}

TEST(AssetGenerator, UnwritableFolderFailsWithNonzeroStatus) {
  TempFolder folder;
  // A regular file stands where the folder should go. The temporary stream closes at the end of
  // its statement, so the file exists before the generator starts.
  const fs::path blocker = folder.Path() / "file";
  std::ofstream(blocker) << "x";
  EXPECT_NE(RunGenerator(blocker), 0);
}

// The font as the game reads it: a standard uncompressed A8R8G8B8 DDS.
class FontTexture : public ::testing::Test {
 protected:
  // Offsets count from the start of the file: 4 bytes of magic and a 124-byte header put the first
  // pixel at 128. A failed ASSERT here keeps the test body from running, so Pixel never works on a
  // short file.
  void SetUp() override {
    bytes = ReadBytes(fs::path(GameDir()) / PathFromFileName(kFontImage));
    ASSERT_GE(bytes.size(), 128u);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "DDS ");
    ASSERT_EQ(ReadLe32(bytes.data() + 4), 124u);
    EXPECT_EQ(ReadLe32(bytes.data() + 8), 0x100Fu);  // caps, height, width, pitch, pixel format
    EXPECT_EQ(ReadLe32(bytes.data() + 80), 0x41u);   // RGB with alpha
    EXPECT_EQ(ReadLe32(bytes.data() + 88), 32u);
    EXPECT_EQ(ReadLe32(bytes.data() + 92), 0x00FF0000u);  // red mask, then green, blue, alpha
    EXPECT_EQ(ReadLe32(bytes.data() + 96), 0x0000FF00u);
    EXPECT_EQ(ReadLe32(bytes.data() + 100), 0x000000FFu);
    EXPECT_EQ(ReadLe32(bytes.data() + 104), 0xFF000000u);
    height = static_cast<int>(ReadLe32(bytes.data() + 12));
    width = static_cast<int>(ReadLe32(bytes.data() + 16));
    EXPECT_EQ(ReadLe32(bytes.data() + 20), static_cast<uint32_t>(width * 4));
    // The exact size rules out mipmaps and trailing data: 512 by 128 pixels make 128 + 262144 =
    // 262272 bytes.
    ASSERT_EQ(bytes.size(), 128u + static_cast<size_t>(width) * height * 4);
  }
  // Gives 0xAARRGGBB, as the masks checked in SetUp lay it out. The coordinates are not checked,
  // so callers must stay inside the image. At width 512, Pixel(1, 2) reads at 128 + (2 * 512 + 1)
  // * 4 = 4228.
  uint32_t Pixel(int x, int y) const {
    return ReadLe32(bytes.data() + 128 + (static_cast<size_t>(y) * width + x) * 4);
  }
  // The cell's alpha as one string, '#' for opaque.
  std::string Cell(int left, int top, int size) const {
    // Rows are joined without separators, so a cell of size 16 gives 256 characters and equal
    // strings mean equal shapes.
    std::string cell;
    for (int y = top; y < top + size; ++y)
      for (int x = left; x < left + size; ++x) cell += (Pixel(x, y) >> 24) ? '#' : '.';
    return cell;
  }

  std::vector<uint8_t> bytes;
  int width = 0, height = 0;
};

TEST_F(FontTexture, EveryNamedGlyphHasItsOwnCell) {
  struct Grid {
    const char* name;
    // The pitch is one more than the size, which leaves a one-pixel gap between cells.
    int size, pitch, top, rowTwoColumns;
  };
  // Row 2 holds space, digits and signs; "{" "}" "@" only in the small grid.
  for (const Grid& g : {Grid{"large", 16, 17, 0, 26}, Grid{"small", 8, 9, 64, 29}}) {
    // Starts afresh for each grid, so glyphs are compared only within their own size.
    std::set<std::string> seen;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < (row < 2 ? 26 : g.rowTwoColumns); ++column) {
        SCOPED_TRACE(std::string(g.name) + " cell " + std::to_string(column) + "," +
                     std::to_string(row));
        // Checked before Cell reads any pixel. The large grid's last column ends at 17 * 25 + 16 =
        // 441.
        ASSERT_LE(g.pitch * column + g.size, width);
        ASSERT_LE(g.top + g.pitch * row + g.size, height);
        const std::string cell = Cell(g.pitch * column, g.top + g.pitch * row, g.size);
        // The space must be blank and every other cell must not be.
        const bool space = row == 2 && column == 0;
        EXPECT_EQ(cell.find('#') == std::string::npos, space);
        EXPECT_TRUE(seen.insert(cell).second) << "same as another cell";
      }
    }
  }
}

TEST_F(FontTexture, GlyphsAreWhiteWithHardAlpha) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = Pixel(x, y), alpha = p >> 24;
      // ASSERT stops at the first bad pixel instead of reporting thousands. The colour must be
      // white even where the pixel is transparent.
      ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
      ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    }
  }
}

// Every image through the game's own image reader, at the size the game
// draws it; the additive cells are opaque and black at their edges.
TEST(ImageFiles, LoadThroughTheGameAtTheirSizes) {
  struct Case {
    const char* name;
    int width, height;
    int additiveLeft, additiveSize;  // additiveSize 0: no additive cell
  };
  const Case cases[] = {{kFontImage, 512, 128, 0, 0},  {kCharaImage, 64, 32, 32, 32},
                        {kLightImage, 64, 64, 0, 64},  {kLogoImage, 640, 80, 0, 0},
                        {kTitleImage, 640, 480, 0, 0}, {kIconImage, 64, 64, 0, 0},
                        {kMarkImage, 32, 32, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    render::Image image;
    ASSERT_TRUE(render::LoadImageFile(GameDir() + "/" + PathFromFileName(c.name), image));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    if (c.additiveSize == 0) continue;
    uint32_t brightest = 0;
    for (int y = 0; y < c.additiveSize; ++y) {
      for (int x = c.additiveLeft; x < c.additiveLeft + c.additiveSize; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
        ASSERT_EQ(p >> 24, 0xFFu) << x << "," << y;
        // The edges tested are the top row and the left column.
        if (y == 0 || x == c.additiveLeft) {
          ASSERT_LE(p & 0xFF, 2u) << "edge not black at " << x << "," << y;
        }
        brightest = std::max(brightest, p & 0xFF);
      }
    }
    // Without this an entirely black cell would pass.
    EXPECT_GT(brightest, 0x80u);
  }
}

// Every effect through the game's own WAV loader, and against its figures:
// length, peak at most -1 dBFS, silent ends, no DC offset.
TEST(EffectFiles, LoadThroughTheGameAndMeetTheirFigures) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {{kGreenSound, 0.2, 0.3},
                        {kOrangeSound, 0.35, 0.45},
                        {kBurstSound, 0.03, 0.0999},
                        {kJumpSound, 0.15, 0.25},
                        {kDeathSound, 0.7, 0.9}};
  CDirectSound sound;
  ASSERT_EQ(sound.Initialize(), 0);
  // About 29204, since -1 dB is a factor of 0.891.
  const double peakLimit = 32767 * std::pow(10.0, -1.0 / 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = GameDir() + "/" + PathFromFileName(c.name);
    EXPECT_EQ(sound.LoadWave(path.c_str()), 0);

    WaveFormat format;
    std::vector<uint8_t> data;
    ASSERT_EQ(ReadWaveFile(path, format, data), 0);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSec, 44100u);
    EXPECT_EQ(format.bitsPerSample, 16);
    // Samples are 16-bit with the low byte first: bytes 0x34 0x12 become 0x1234, and 0xFF 0xFF
    // becomes -1.
    std::vector<int16_t> s(data.size() / 2);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    // Guards the division by the sample count and the calls to front and back below.
    ASSERT_FALSE(s.empty());
    const double seconds = s.size() / 44100.0;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    double sum = 0;
    int peak = 0;
    for (int16_t v : s) {
      sum += v;
      // Widened to int because -32768 has no positive counterpart in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_LE(peak, peakLimit);
    EXPECT_GT(peak, peakLimit / 2) << "too quiet";
    EXPECT_LT(std::abs(sum / s.size()), 2.0) << "DC offset";
    EXPECT_LT(std::abs(s.front()), 64) << "click at the start";
    EXPECT_LT(std::abs(s.back()), 64) << "click at the end";
  }
}

TEST(MusicFile, DecodesToItsStatedLengthAndLoopsWithoutAStep) {
  const std::string path = GameDir() + "/" + PathFromFileName(kMusicFile);
  OggVorbis_File file;
  ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
  const vorbis_info* info = ov_info(&file, -1);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->rate, 44100);
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  EXPECT_GE(total, 60 * 44100);
  EXPECT_LE(total, 120 * 44100);

  std::vector<float> left, right;
  int section = 0;
  float** pcm = nullptr;
  // The call returns samples per channel, 0 at the end and a negative value on an error, so both
  // end the loop. The buffers belong to the decoder and last only until the next call, hence the
  // copies.
  for (long got; (got = ov_read_float(&file, &pcm, 4096, &section)) > 0;) {
    left.insert(left.end(), pcm[0], pcm[0] + got);
    right.insert(right.end(), pcm[1], pcm[1] + got);
  }
  ov_clear(&file);
  // A decoding error that cut the loop short shows up here as a missing length.
  ASSERT_EQ(static_cast<ogg_int64_t>(left.size()), total);

  float peak = 0;
  for (size_t i = 0; i < left.size(); ++i)
    peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
  EXPECT_LE(peak, std::pow(10.0f, -1.0f / 20));
  EXPECT_GT(peak, 0.3f);
  // From the last sample back to the first, the wave moves no more than it
  // does from sample to sample just before the end: no click at the seam.
  for (const std::vector<float>* channel : {&left, &right}) {
    const std::vector<float>& c = *channel;
    float largest = 0;
    // Covers the last 2000 samples, about 45 ms, to find the steepest step the wave makes by
    // itself.
    for (size_t i = c.size() - 2000; i + 1 < c.size(); ++i)
      largest = std::max(largest, std::abs(c[i + 1] - c[i]));
    EXPECT_LE(std::abs(c.front() - c.back()), largest);
  }
}
}  // namespace
