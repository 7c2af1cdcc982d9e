/*
 * Holds the image readers to files built byte by byte: helpers put BMP and DDS contents together
 * in memory, and the tests decode them and compare texels as 0xAARRGGBB, top row first. Many
 * broken files are a good one cut short or with a header field overwritten, so that a refusal can
 * be laid to that one change. The later tests write such bytes to a temp folder, where
 * LoadImageFile must go by content and LoadTextureFile must agree with it texel for texel.
 */
#include <gtest/gtest.h>

#include "base/little_endian.h"
#include "graphics/platform/image_file.h"
#include "graphics/platform/render.h"
#include "graphics/platform/render_device.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/hostile_files.h"

namespace gfxtest {
namespace {

// Each value keeps only its low 8 bits, so callers pass 0 to 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The file with a 32-bit field at offset set to value.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t offset, uint32_t value) {
  // The low byte goes first, as both formats store their fields. at() throws if the field would
  // run past the end, so offset + 4 may not exceed the file's size.
  for (size_t i = 0; i < 4; ++i) file.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
  return file;
}

// How a BMP stores its pixels: bits per pixel, compression, the size of its
// info header and the colour masks (inside a header of 52 bytes or more,
// after the 40-byte one otherwise).
struct BmpLayout {
  // The defaults describe the plain 24-bit BMP. The test tables fill this struct by position, so
  // the order of the fields matters.
  int bits = 24;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  std::vector<uint32_t> masks;
};

// A bottom-up BMP; pixels are 0xAARRGGBB (alpha written only at 32 bits),
// top row first.
std::vector<uint8_t> BmpFile(int width, int height, const std::vector<uint32_t>& pixels,
                             const BmpLayout& layout = {}) {
  const int bytesPerPixel = layout.bits / 8;
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes, and (9 + 3) /
  // 4 * 4 gives 12.
  const int rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
  // Only after a 40-byte header do the masks take room of their own: three of them move the pixels
  // from 54 to 66. A 108-byte header already counts them in its size, so its pixels start at 122.
  const uint32_t masksAfter = layout.infoSize == 40 ? 4 * uint32_t(layout.masks.size()) : 0;
  const uint32_t pixelsAt = 14 + layout.infoSize + masksAfter;
  std::vector<uint8_t> out;
  // Writes the low bytes first, so a 24-bit pixel comes out as blue, green, red and its top byte
  // is dropped.
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(pixelsAt + rowBytes * height, 4);
  put(0, 4);
  put(pixelsAt, 4);
  put(layout.infoSize, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(static_cast<uint32_t>(layout.bits), 2);
  put(layout.compression, 4);
  // Five zero fields complete the 40 bytes of the basic header. The masks written next therefore
  // start at offset 54, which is right both after a 40-byte header and inside a longer one.
  for (int i = 0; i < 5; ++i) put(0, 4);
  for (uint32_t mask : layout.masks) put(mask, 4);
  // Fills what is left of a longer header with zeros: with four masks in a 108-byte header, bytes
  // 70 to 121.
  out.resize(pixelsAt, 0);
  for (int y = height - 1; y >= 0; --y) {
    // Only the first width * height entries are used, so a caller may pass a longer list of
    // colours.
    for (int x = 0; x < width; ++x) put(pixels[y * width + x], bytesPerPixel);
    for (int pad = width * bytesPerPixel; pad < rowBytes; ++pad) out.push_back(0);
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
  // Texels are little-endian and each channel is scaled to 8 bits. In A4R4G4B4 the bytes 5A F0
  // make 0xF05A: alpha F, red 0, green 5 and blue A, each times 17, give 0xFF0055AA. Without an
  // alpha mask a texel is opaque, whatever its spare byte holds; luminance fills all three
  // colours, and a format of alpha alone leaves them black.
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
  // DXT3 stores 4 bits of alpha for each texel ahead of the colour block; 8 out of 15 widens to
  // 0x88.
  std::vector<uint8_t> dxt3(8, 0x88);
  dxt3.insert(dxt3.end(), red.begin(), red.end());
  // DXT5 starts with two alpha end points and then 3-bit indices; with all of them 0, every texel
  // takes the first end point, 0x80.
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
    // The 2 x 3 case still carries a whole 8-byte block for 16 texels, but the image must hold
    // just the 6 inside its size.
    ASSERT_EQ(image.pixels.size(), size_t(c.width * c.height));
    for (uint32_t texel : image.pixels) EXPECT_EQ(texel, c.texel) << c.code;
  }
}

TEST(DdsImage, BrokenOrLyingFilesAreRefused) {
  // 128 bytes of magic and header, then 16 bytes of texels. The offsets patched below count from
  // the start of the file, magic included: height at 12, width at 16, the pixel format's size at
  // 76 and its bit count at 88.
  const std::vector<uint8_t> good = ArgbDds(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
  // A 4 x 4 DXT1 image is one block of 8 bytes; this file has 7.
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
  // The last pixel is the bottom right one, which the file stores at the end of its first row, so
  // this also checks that the rows are turned over.
  EXPECT_EQ(image.pixels[5], 0xFF000001u);

  // Width is at offset 18 and height at 22. The good file has 78 bytes, 54 of headers and two rows
  // of 12. With the height 0x7FFFFFFF the size of the pixel data no longer fits in 32 bits, so a
  // product that wrapped could pass for a small file.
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

TEST(BmpImage, OnlyAnAlphaMaskMakesTheFourthByteAlpha) {
  struct Case {
    const char* name;
    BmpLayout layout;
    uint32_t first, second;  // written as these, read as the expected ones
    uint32_t firstRead, secondRead;
  };
  // Red, green, blue and alpha, in the order the header stores them.
  const std::vector<uint32_t> rgba{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  // Compression 3 means bit fields. The usual pair has the fourth bytes 0x80 and 0, so both a
  // half-transparent and a fully transparent reading would show where the pixels must come out
  // opaque.
  const Case cases[] = {
      {"32-bit, no masks", {32, 0, 40, {}}, 0x80112233, 0x00445566, 0xFF112233, 0xFF445566},
      {"32-bit, no masks, fourth bytes all 0",
       {32, 0, 40, {}},
       0x00112233,
       0x00445566,
       0xFF112233,
       0xFF445566},
      {"32-bit, colour masks only",
       {32, 3, 40, {0xFF0000, 0xFF00, 0xFF}},
       0x80112233,
       0x00445566,
       0xFF112233,
       0xFF445566},
      {"32-bit, v4 header with an alpha mask",
       {32, 3, 108, rgba},
       0x80112233,
       0x00445566,
       0x80112233,
       0x00445566},
      {"32-bit, v4 header, alpha mask 0",
       {32, 3, 108, {0xFF0000, 0xFF00, 0xFF, 0}},
       0x80112233,
       0x00445566,
       0xFF112233,
       0xFF445566},
      // The masks of a v4 header count only with bit-field compression.
      {"32-bit, v4 header without bit fields",
       {32, 0, 108, rgba},
       0x80112233,
       0x00445566,
       0xFF112233,
       0xFF445566},
      {"24-bit", {24, 0, 40, {}}, 0x112233, 0x445566, 0xFF112233, 0xFF445566},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = BmpFile(2, 1, {c.first, c.second}, c.layout);
    render::Image image;
    ASSERT_TRUE(render::DecodeBmp(file.data(), file.size(), image)) << c.name;
    EXPECT_EQ(image.pixels[0], c.firstRead) << c.name;
    EXPECT_EQ(image.pixels[1], c.secondRead) << c.name;
  }
}

TEST(ImageFile, KindIsToldByContentNotByName) {
  TempFolder folder;
  // The extensions are swapped on purpose, so a reader that chose its decoder by name would fail
  // on both files.
  WriteFile(folder.Path() / "bmp.dds", BmpFile(1, 1, {0x102030}));
  WriteFile(folder.Path() / "dds.bmp", ArgbDds(1, 1, {0x80405060}));
  render::Image image;
  ASSERT_TRUE(render::LoadImageFile((folder.Path() / "bmp.dds").string(), image));
  EXPECT_EQ(image.pixels[0], 0xFF102030u);
  // The same image is loaded into again, so the second file has to replace what the first one
  // left.
  ASSERT_TRUE(render::LoadImageFile((folder.Path() / "dds.bmp").string(), image));
  EXPECT_EQ(image.pixels[0], 0x80405060u);
  EXPECT_FALSE(render::LoadImageFile((folder.Path() / "none.dds").string(), image));
}

// A texture made from the file holds what the image holds, on the software
// renderer, where the common BMP goes row by row straight into SDL's texture
// and every other file through the whole image.
TEST(ImageFile, ATextureHoldsTheImagesTexels) {
  // Ten colours are enough for the widest plain file, 5 x 2.
  const std::vector<uint32_t> colours{0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF,
                                      0x000001, 0x102030, 0x405060, 0x708090, 0xA0B0C0};
  // Widths 1 to 5 need 1, 2, 3, 0 and 1 bytes of row padding, which covers every case of it.
  auto plain = [&](int width) {
    return BmpFile(width, 2, std::vector<uint32_t>(colours.begin(), colours.begin() + 2 * width));
  };
  // The pixels four bytes further on than the header's end, as the file says.
  std::vector<uint8_t> cut = plain(3);
  // Takes away the 3 padding bytes and one byte of a pixel from the row stored last, which is the
  // top one.
  cut.resize(cut.size() - 4);
  std::vector<uint8_t> gap = plain(3);
  gap.insert(gap.begin() + 54, 4, 0xEE);
  // The field at offset 10 says where the pixels start. It moves from 54 to 58 with them, so a
  // reader that assumed 54 would take the 0xEE filler for colour.
  gap = Patched(gap, 10, 58);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"24-bit, 1 wide", plain(1)},
      {"24-bit, 2 wide", plain(2)},
      {"24-bit, 3 wide", plain(3)},
      {"24-bit, 4 wide", plain(4)},
      {"24-bit, 5 wide", plain(5)},
      {"24-bit, top row first", Patched(plain(3), 22, static_cast<uint32_t>(-2))},
      {"24-bit, pixels after a gap", gap},
      {"24-bit, v4 header", BmpFile(3, 2, colours, {24, 0, 108, {}})},
      {"32-bit", BmpFile(3, 2, colours, {32, 0, 40, {}})},
      {"DDS", ArgbDds(2, 1, {0x80405060, 0x00FFFFFF})},
      {"24-bit, cut short", cut},
      {"24-bit, no width", Patched(plain(3), 18, 0)},
  };
  TempFolder folder;
  render::Device* device = render::CreateSurfaceDevice(4, 4);
  ASSERT_NE(device, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder.Path() / "image").string();
    WriteFile(path, c.file);
    render::Image image;
    // The decoded image is the yardstick: a texture must come out exactly when it does, so the
    // files that are refused end their round at the check below.
    const bool decoded = render::LoadImageFile(path, image);
    render::Texture* texture = render::LoadTextureFile(device, path);
    ASSERT_EQ(texture != nullptr, decoded);
    if (!texture) continue;
    ASSERT_EQ(texture->width, image.width);
    ASSERT_EQ(texture->height, image.height);
    const uint32_t* texels = texture->Texels();
    EXPECT_EQ(std::vector<uint32_t>(texels, texels + image.pixels.size()), image.pixels);
    render::DestroyTexture(texture);
  }
  // The plain file's top row as it was written, and the bottom row below it.
  const std::string path = (folder.Path() / "plain").string();
  WriteFile(path, plain(3));
  render::Texture* texture = render::LoadTextureFile(device, path);
  ASSERT_NE(texture, nullptr);
  // The loop only compares two readers with each other, and both could be wrong alike; these
  // values are fixed. Texel 3 begins the second row of a picture 3 wide.
  EXPECT_EQ(texture->Texels()[0], 0xFF112233u);
  EXPECT_EQ(texture->Texels()[3], 0xFFAABBCCu);
  render::DestroyTexture(texture);
  render::DestroyDevice(device);
}

// An image that is no file to read fails at once, as a missing one does.
TEST(ImageFile, WhatIsNoFileToReadFailsAtOnce) {
  TempFolder folder;
  for (const SpecialFileCase& c : kSpecialFiles) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = folder.Path() / "data/font.dds";
    // This has to succeed, since with nothing at the path the load would fail as well and the test
    // would pass without trying the special file.
    ASSERT_TRUE(MakeSpecialFile(c.kind, path));
    // The load runs in a child, so its outcome comes back as text to compare.
    EXPECT_EQ(RunInChild(
                  [&] {
                    render::Image image;
                    return std::string(render::LoadImageFile(path, image) ? "loaded" : "failed");
                  },
                  5),
              "failed");
  }
}

}  // namespace
}  // namespace gfxtest
