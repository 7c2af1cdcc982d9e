#include <gtest/gtest.h>

#include "app/little_endian.h"
#include "graphics/platform/image_file.h"
#include "tests/graphics/graphics_fixture.h"

namespace gfxtest {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The file with a 32-bit field at offset set to value.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) file.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
  return file;
}

// A bottom-up 24-bit BMP; pixels are 0xRRGGBB, top row first.
std::vector<uint8_t> BmpFile(int width, int height, const std::vector<uint32_t>& pixels) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t fileSize = 54 + rowBytes * height;
  std::vector<uint8_t> out;
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(fileSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) put(pixels[y * width + x], 3);
    for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

TEST(DdsImage, UncompressedFormatsByTheirMasks) {
  struct Case {
    const char* name;
    DdsFormat format;
    std::vector<uint8_t> data;  // two texels
    uint32_t first, second;
  };
  const Case cases[] = {
      {"A8R8G8B8", kA8R8G8B8, Bytes({0x33, 0x22, 0x11, 0x80, 0, 0, 0, 0}), 0x80112233, 0},
      {"X8R8G8B8",
       {kRgb, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0},
       Bytes({0x33, 0x22, 0x11, 0x00, 1, 2, 3, 4}),
       0xFF112233,
       0xFF030201},
      {"R8G8B8",
       {kRgb, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0},
       Bytes({0x33, 0x22, 0x11, 0xFF, 0xFF, 0xFF}),
       0xFF112233,
       0xFFFFFFFF},
      {"R5G6B5",
       {kRgb, 0, 16, 0xF800, 0x07E0, 0x1F, 0},
       Bytes({0x00, 0xF8, 0xE0, 0x07}),
       0xFFFF0000,
       0xFF00FF00},
      {"A1R5G5B5",
       {kRgb | kAlphaPixels, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
       Bytes({0x00, 0xFC, 0x1F, 0x00}),
       0xFFFF0000,
       0x000000FF},
      {"A4R4G4B4",
       {kRgb | kAlphaPixels, 0, 16, 0xF00, 0xF0, 0xF, 0xF000},
       Bytes({0x00, 0x8F, 0x5A, 0xF0}),
       0x88FF0000,
       0xFF0055AA},
      {"L8", {kLuminance, 0, 8, 0xFF, 0, 0, 0}, Bytes({0x40, 0xFF}), 0xFF404040, 0xFFFFFFFF},
      {"A8L8",
       {kLuminance | kAlphaPixels, 0, 16, 0xFF, 0, 0, 0xFF00},
       Bytes({0x40, 0x80, 0, 0xFF}),
       0x80404040,
       0xFF000000},
      {"A8", {kAlphaOnly, 0, 8, 0, 0, 0, 0xFF}, Bytes({0x40, 0xFF}), 0x40000000, 0xFF000000},
      // A mask wider than 24 bits must not overflow while it is scaled to 8.
      {"L32",
       {kLuminance, 0, 32, 0xFFFFFFFF, 0, 0, 0},
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80}),
       0xFFFFFFFF,
       0xFF808080},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = DdsFile(2, 1, c.format, c.data);
    render::Image image;
    ASSERT_TRUE(render::DecodeDds(file.data(), file.size(), image)) << c.name;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels[0], c.first) << c.name;
    EXPECT_EQ(image.pixels[1], c.second) << c.name;
  }
}

TEST(DdsImage, BlockCompressedFormats) {
  // Colour blocks: red and blue end points; all indices 0 picks the first.
  const std::vector<uint8_t> red = Bytes({0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0});
  // First end point not above the second: index 3 is transparent black.
  const std::vector<uint8_t> clear = Bytes({0x1F, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF});
  std::vector<uint8_t> dxt3(8, 0x88);
  dxt3.insert(dxt3.end(), red.begin(), red.end());
  std::vector<uint8_t> dxt5 = Bytes({0x80, 0x40, 0, 0, 0, 0, 0, 0});
  dxt5.insert(dxt5.end(), red.begin(), red.end());
  struct Case {
    char code[5];
    int width, height;
    std::vector<uint8_t> blocks;
    uint32_t texel;
  };
  const Case cases[] = {
      {"DXT1", 4, 4, red, 0xFFFF0000},
      {"DXT1", 2, 3, clear, 0x00000000},  // a part block
      {"DXT3", 4, 4, dxt3, 0x88FF0000},
      {"DXT5", 4, 4, dxt5, 0x80FF0000},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file =
        DdsFile(c.width, c.height, {kFourCc, FourCC(c.code)}, c.blocks);
    render::Image image;
    ASSERT_TRUE(render::DecodeDds(file.data(), file.size(), image)) << c.code;
    ASSERT_EQ(image.pixels.size(), size_t(c.width * c.height));
    for (uint32_t texel : image.pixels) EXPECT_EQ(texel, c.texel) << c.code;
  }
}

TEST(DdsImage, BrokenOrLyingFilesAreRefused) {
  const std::vector<uint8_t> good = ArgbDds(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
  const std::vector<uint8_t> dxt1Short =
      DdsFile(4, 4, {kFourCc, FourCC("DXT1")}, Bytes({1, 2, 3, 4, 5, 6, 7}));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"magic only", Bytes({'D', 'D', 'S', ' '})},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
      {"no texels", std::vector<uint8_t>(good.begin(), good.begin() + 128)},
      {"texels one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"header size", Patched(good, 4, 100)},
      {"format size", Patched(good, 76, 30)},
      {"width 0", Patched(good, 16, 0)},
      {"huge width", Patched(good, 16, 100000)},
      {"huge height", Patched(good, 12, 9000)},
      {"width past the data", Patched(good, 16, 4096)},
      {"odd bit count", Patched(good, 88, 12)},
      {"no masks", DdsFile(2, 2, {kRgb, 0, 32}, std::vector<uint8_t>(16))},
      {"unknown block format", DdsFile(4, 4, {kFourCc, FourCC("ATI1")}, std::vector<uint8_t>(16))},
      {"blocks short", dxt1Short},
  };
  for (const Case& c : cases) {
    render::Image image;
    EXPECT_FALSE(render::DecodeDds(c.file.data(), c.file.size(), image)) << c.name;
  }
}

TEST(BmpImage, ReadsOpaqueAndRefusesBrokenFiles) {
  const std::vector<uint8_t> good =
      BmpFile(3, 2, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000001});
  render::Image image;
  ASSERT_TRUE(render::DecodeBmp(good.data(), good.size(), image));
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels[0], 0xFF112233u);
  EXPECT_EQ(image.pixels[5], 0xFF000001u);

  const std::vector<std::vector<uint8_t>> broken = {
      std::vector<uint8_t>(good.begin(), good.begin() + 20),
      std::vector<uint8_t>(good.begin(), good.end() - 4),
      Patched(good, 18, 100000),
      Patched(good, 22, 0x7FFFFFFF),
      Patched(good, 18, 0),
      // A header cut off before its compression field.
      std::vector<uint8_t>(good.begin(), good.begin() + 30),
      // 8192 x 8192 at 24 bits claimed by a file of 54 bytes.
      Patched(Patched(std::vector<uint8_t>(good.begin(), good.begin() + 54), 18, 8192), 22, 8192),
  };
  for (size_t i = 0; i < broken.size(); ++i) {
    render::Image refused;
    EXPECT_FALSE(render::DecodeBmp(broken[i].data(), broken[i].size(), refused)) << i;
  }
}

TEST(ImageFile, KindIsToldByContentNotByName) {
  TempFolder folder;
  WriteFile(folder.path() / "bmp.dds", BmpFile(1, 1, {0x102030}));
  WriteFile(folder.path() / "dds.bmp", ArgbDds(1, 1, {0x80405060}));
  render::Image image;
  ASSERT_TRUE(render::LoadImageFile((folder.path() / "bmp.dds").string(), image));
  EXPECT_EQ(image.pixels[0], 0xFF102030u);
  ASSERT_TRUE(render::LoadImageFile((folder.path() / "dds.bmp").string(), image));
  EXPECT_EQ(image.pixels[0], 0x80405060u);
  EXPECT_FALSE(render::LoadImageFile((folder.path() / "none.dds").string(), image));
}

}  // namespace
}  // namespace gfxtest
