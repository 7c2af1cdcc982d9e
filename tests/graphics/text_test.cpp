#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/texts.h"
#include "graphics/platform/render.h"
#include "graphics/shift_jis.h"
#include "tests/graphics/graphics_fixture.h"

namespace gfxtest {
namespace {

// A font texture whose every texel names its cell: red 1 for the large grid
// and 2 for the small one, green the column, blue the row.
constexpr int kFontW = 512, kFontH = 128;

uint32_t CellColour(int grid, int column, int row) {
  return 0xFF000000u | uint32_t(grid) << 16 | uint32_t(column) << 8 | uint32_t(row);
}

std::vector<uint32_t> FontTexels() {
  std::vector<uint32_t> texels(kFontW * kFontH, 0xFF000000u);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 29; ++c)
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
          texels[(17 * r + j) * kFontW + 17 * c + i] = CellColour(1, c, r);
          if (i < 8 && j < 8) texels[(64 + 9 * r + j) * kFontW + 9 * c + i] = CellColour(2, c, r);
        }
  return texels;
}

class TextTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    MakeTexture("font", kFontW, kFontH, FontTexels());
  }
};

TEST_F(TextTest, EachByteDrawsItsCellInBothGrids) {
  struct Case {
    const char* text;  // UTF-8; drawn as its Shift-JIS bytes
    int large[2][2];   // column and row of the first two glyphs
    int small[2][2];
  };
  const Case cases[] = {
      {"A1", {{0, 0}, {2, 2}}, {{0, 0}, {2, 2}}},
      {"Zz", {{25, 0}, {25, 1}}, {{25, 0}, {25, 1}}},
      {"a9", {{0, 1}, {10, 2}}, {{0, 1}, {10, 2}}},
      {" _", {{0, 2}, {17, 2}}, {{0, 2}, {17, 2}}},
      {"?<", {{23, 2}, {25, 2}}, {{23, 2}, {25, 2}}},
      {"@}", {{0, 0}, {0, 0}}, {{28, 2}, {27, 2}}},
      {"{~", {{0, 0}, {0, 0}}, {{26, 2}, {0, 0}}},
      {"あ", {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},  // two bytes, each the cell of "A"
  };
  for (const Case& c : cases) {
    const std::string bytes = ToShiftJis(c.text);
    ASSERT_EQ(bytes.size(), 2u) << c.text;
    graphics->Clear(0xFF000000);
    graphics->DrawLargeText(0, 0, bytes.c_str());
    graphics->DrawSmallText(0, 20, bytes.c_str(), 0xFFFFFFFF);
    Read();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Pixel(16 * i + 3, 3), CellColour(1, c.large[i][0], c.large[i][1]))
          << c.text << " large " << i;
      EXPECT_EQ(Pixel(8 * i + 3, 23), CellColour(2, c.small[i][0], c.small[i][1]))
          << c.text << " small " << i;
    }
    // Nothing beyond the two glyphs: every byte advances one cell.
    EXPECT_EQ(Pixel(32, 3), 0xFF000000u) << c.text;
    EXPECT_EQ(Pixel(16, 23), 0xFF000000u) << c.text;
  }
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
  graphics->DrawLargeText(0, 0, "");
  graphics->DrawSmallText(0, 0, "", 0xFFFFFFFF);
  graphics->DrawFontText(0, 0, "", 0xFFFFFFFF);
  Read();
  EXPECT_EQ(LitCount(), 0);
}

TEST_F(TextTest, SmallTextIsOneSpriteBatchWithTheSpriteDrawer) {
  for (int sprite : {0, 1}) {
    Start(sprite);
    MakeTexture("font", kFontW, kFontH, FontTexels());
    graphics->DrawSmallText(0, 0, "12:34", 0xFFFFFFFF);
    EXPECT_EQ(graphics->RenderStats().spriteBatches, sprite) << sprite;
  }
}

TEST(FontText, IsClippedToHalfTheHeightPerByteAndThirtyPixels) {
  // A 32-pixel face drawn with the rectangle of a 16-pixel one: 10 bytes give
  // 16 * 10 / 2 + 30 = 110 pixels across and 16 down, though the glyphs need more.
  CDirectGraphics graphics;
  GraphicsConfig config;
  config.Width = 256;
  config.Height = 64;
  ASSERT_EQ(graphics.InitializeOffscreen(config), Ok);
  graphics.SelectTextFont(32);
  graphics.textHeight = 16;
  graphics.DrawFontText(0, 0, "WWWWWWWWWW", 0xFFFFFFFF);
  const std::vector<uint32_t> pixels = graphics.ReadPixels();
  int right = -1, bottom = -1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x)
      if (pixels[y * 256 + x] & 0xFFFFFF) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  EXPECT_GE(right, 100);
  EXPECT_LE(right, 109);
  EXPECT_EQ(bottom, 15);
}

// The face the game asks fontconfig for, opened with SDL_ttf at `height`
// pixels (TTF_Init is the caller's).
TTF_Font* OpenGameFace(int height) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("MS UI Gothic:lang=ja"));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcChar8* file = nullptr;
  int index = 0;
  EXPECT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  TTF_Font* font = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), height, index);
  FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  EXPECT_NE(font, nullptr);
  return font;
}

// The pixels with ink in the line as SDL_ttf draws it with the game's face at
// that size, cut by nothing. Alpha 1 over black rounds to black, so it does
// not count.
int InkOfTheWholeLine(int height, const std::string& utf8) {
  EXPECT_EQ(TTF_Init(), 0);
  TTF_Font* font = OpenGameFace(height);
  if (!font) return -1;
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, utf8.c_str(), {255, 255, 255, 255});
  int ink = 0;
  for (int y = 0; y < line->h; ++y)
    for (int x = 0; x < line->w; ++x)
      ink += (static_cast<const uint32_t*>(line->pixels)[y * line->pitch / 4 + x] >> 24) >= 2;
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
  TTF_Quit();
  return ink;
}

// The lines drawn in the system font: the guide's, the settings screen's and
// the title's line on a shared run's link.
std::vector<Text> DrawnLines() {
  std::vector<Text> lines = {Text::GuideHeading, Text::GuideTurn,  Text::GuideJump,
                             Text::GuideBalls,   Text::GuideDeath, Text::GuidePointer};
  for (int i = static_cast<int>(Text::SettingsHeading); i < static_cast<int>(Text::Count); ++i)
    lines.push_back(static_cast<Text>(i));
  return lines;
}

TEST(FontText, NoInkOfATallLineIsCutAtTheGameHeights) {
  struct Case {
    int height;
    std::string text;
  };
  std::vector<Case> cases = {
      {16, "gjpqy|()[]_自"}, {32, "Vindrel"},       {32, "gjpqy|()[]_自"},
      {64, "GAME OVER!!"},   {64, "gjpqy|()[]_自"},
  };
  // Every line of the guide, in both languages, is drawn whole.
  for (const Language in : {Japanese, English})
    for (const Text line : DrawnLines()) cases.push_back({16, Say(line, in)});
  CDirectGraphics graphics;
  GraphicsConfig config;
  config.Width = 640;
  config.Height = 128;
  ASSERT_EQ(graphics.InitializeOffscreen(config), Ok);
  for (const Case& c : cases) {
    graphics.Clear(0xFF000000);
    graphics.SelectTextFont(c.height);
    graphics.DrawFontText(0, 20, ToShiftJis(c.text).c_str(), 0xFFFFFFFF);
    const std::vector<uint32_t> pixels = graphics.ReadPixels();
    int ink = 0;
    for (uint32_t p : pixels) ink += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(ink, InkOfTheWholeLine(c.height, c.text)) << c.height << " " << c.text;
  }
}

// A character the face lacks would show as an empty box: the game's face has
// every character of the guide and the settings screen in both languages, also where it names the
// buttons' keys in words, and the code page the drawer takes has them too.
TEST(FontText, TheFaceHasEveryCharacterOfTheGuideInBothLanguages) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = OpenGameFace(16);
  ASSERT_NE(font, nullptr);
  for (const bool inWords : {false, true}) {
    if (inWords) NameGuideKeys("", "");
    for (const Language in : {Japanese, English}) {
      for (const Text line : DrawnLines()) {
        const std::string utf8 = Say(line, in);
        EXPECT_EQ(FromShiftJis(ToShiftJis(utf8)), utf8);
        for (size_t i = 0; i < utf8.size();) {
          const auto lead = static_cast<unsigned char>(utf8[i]);
          const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
          uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
          for (int k = 1; k < length; ++k) code = code << 6 | (utf8[i + k] & 0x3F);
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, code))
              << "U+" << std::hex << code << " in " << utf8;
          i += static_cast<size_t>(length);
        }
      }
    }
  }
  ResetGuideKeys();
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST_F(TextTest, JapaneseTextIsDrawnInTheChosenColourAndRenderedOnce) {
  const std::string text = ToShiftJis("エラー");
  for (int frame = 0; frame < 3; ++frame) {
    graphics->SelectTextFont(16);
    // The colour changes from frame to frame, as a fading text's does.
    graphics->DrawFontText(0, 0, text.c_str(), 0xFF00FF00 - frame);
  }
  EXPECT_EQ(graphics->RenderStats().textRenders, 1);
  Read();
  int green = 0, other = 0;
  for (uint32_t p : pixels) {
    if ((p & 0xFFFFFF) == 0) continue;
    (p & 0xFF0000) == 0 ? ++green : ++other;
  }
  EXPECT_GT(green, 20);
  EXPECT_EQ(other, 0);

  // Another height is another picture; coming back to 16 renders nothing new.
  graphics->SelectTextFont(64);
  graphics->DrawFontText(0, 0, text.c_str(), 0xFFFFFFFF);
  graphics->SelectTextFont(16);
  graphics->DrawFontText(0, 0, text.c_str(), 0xFFFFFFFF);
  EXPECT_EQ(graphics->RenderStats().textRenders, 2);
  EXPECT_EQ(graphics->textHeight, 16);
}

TEST(ShiftJis, GameTextsGoToCodePage932AndBack) {
  struct Case {
    const char* utf8;
    const char* cp932;
  };
  const Case cases[] = {
      {"エラー", "\x83\x47\x83\x89\x81\x5b"},
      {"(´Д｀)", "(\x81\x4c\x84\x44\x81\x4d)"},
      {"ﾟ", "\xdf"},  // half-width: one byte
      {"～", "\x81\x60"},
      {"ABC 123", "ABC 123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToShiftJis(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(FromShiftJis(c.cp932), c.utf8) << c.utf8;
  }
}

}  // namespace
}  // namespace gfxtest
