#include "screens/field_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/game_files.h"
#include "base/texts.h"
#include "game/play_rules.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "graphics/shift_jis.h"
#include "screens/run_start.h"
#include "tests/game/game_fixture.h"
#include "tests/support/dds_file.h"
#include "tests/support/lit_pixels.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// Images whose every texel is opaque white, so each sprite shows its colour
// exactly: the body its tint, the glow 0x60 added on every channel, the halo
// its grey level. The bitmap font is the game's own.
std::string MakeImageFolder() {
  static const TempFolder folder;
  const fs::path data = folder.Path() / "data";
  fs::create_directories(data);
  folder.Write("data/chara.dds", ArgbDds(64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFF)));
  folder.Write("data/light.dds", ArgbDds(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)));
  fs::copy_file(fs::absolute(GameDir()) / "data" / "font.dds", data / "font.dds",
                fs::copy_options::overwrite_existing);
  return folder.Path().string();
}

harness::Options WhiteImages() {
  harness::Options options;
  options.imageFolder = MakeImageFolder();
  return options;
}

constexpr uint32_t kBlack = 0xFF000000;

uint32_t Rgb(int r, int g, int b) {
  return kBlack | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

// Channels within one step of rounding.
testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>(actual >> shift & 0xFF);
    const int e = static_cast<int>(expected >> shift & 0xFF);
    if (std::abs(a - e) > 1) {
      return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
  }
  return testing::AssertionSuccess();
}

class FieldDraw : public GameTest {
 protected:
  FieldDraw() : GameTest(WhiteImages()), folder_(h.graphics->imageFolder) {
    currentRun.starX.clear();  // each test places the stars it looks at
    currentRun.starY.clear();
    h.game.scene = ScenePlay;
    currentRun.playFrames = 500;
    currentRun.timer = 0;
    currentRun.player.x = 600;
    currentRun.player.y = -100;
  }
  ~FieldDraw() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void Draw(void (*part)(CGame&)) {
    h.graphics->Clear(kBlack);
    h.graphics->BeginScene();
    part(h.game);
    h.graphics->EndScene();
    pixels_ = h.graphics->ReadPixels();
  }
  uint32_t At(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * 640 + x); }
  bool AnyLit(int left, int top, int right, int bottom) const {
    return LitPixels(pixels_, 640, left, top, right, bottom) > 0;
  }

  std::vector<uint32_t> pixels_;
  std::string folder_;
};

TEST_F(FieldDraw, StarsAreOnePixelInTheirColourAndFallAtTheirSpeed) {
  for (int i = 0; i < 48; ++i) {
    currentRun.starX.push_back(20 + 12 * i);
    currentRun.starY.push_back(50 + 4 * i);
  }
  currentRun.starY[5] = 509;  // falls by 3 to 512, past 510: back to the top
  Draw([](CGame& game) { DrawField(game, currentRun); });
  struct Star {
    int index;
    uint32_t colour;
  };
  for (const Star& s : {Star{0, 0xFF0000FF}, Star{1, 0xFF0105FF}, Star{47, 0xFF2FEBFF}}) {
    const int x = 20 + 12 * s.index;
    const int y = 50 + 4 * s.index + s.index % 3 + 1;
    EXPECT_EQ(currentRun.starY[s.index], y);
    EXPECT_EQ(At(x, y), s.colour) << "star " << s.index;
    EXPECT_EQ(At(x + 1, y), kBlack) << "star " << s.index;
  }
  EXPECT_EQ(currentRun.starY[5], 0);

  // They stand still behind the game-over screen and while paused.
  const std::vector<int> starY = currentRun.starY;
  h.game.scene = SceneGameOver;
  Draw([](CGame& game) { DrawField(game, currentRun); });
  EXPECT_EQ(currentRun.starY, starY);
  h.game.scene = ScenePlay;
  currentRun.paused = true;
  Draw([](CGame& game) { DrawField(game, currentRun); });
  EXPECT_EQ(currentRun.starY, starY);
}

TEST_F(FieldDraw, PauseTextOnlyWhilePaused) {
  for (bool paused : {false, true}) {
    currentRun.paused = paused;
    Draw([](CGame& game) { DrawField(game, currentRun); });
    EXPECT_EQ(AnyLit(240, 200, 400, 216), paused);
  }
}

TEST_F(FieldDraw, GaugeStandsATimerThirdHigh) {
  struct Case {
    int timer;
    int top;  // first lit row
  };
  for (const Case& c : {Case{999, 147}, Case{1440, 0}, Case{2, 480}, Case{0, 480}}) {
    SCOPED_TRACE(c.timer);
    currentRun.timer = c.timer;
    Draw([](CGame&) { DrawClock(currentRun); });
    if (c.top > 0) {
      EXPECT_EQ(At(3, c.top - 1), kBlack);
    }
    if (c.top < 480) {
      EXPECT_EQ(At(3, c.top), 0xFFFF007F);
      EXPECT_EQ(At(3, 479), 0xFFFF007F);
      EXPECT_EQ(At(4, 479), 0xFFFF7F7F);
      EXPECT_EQ(At(5, 479), 0xFFFF7F7F);
      EXPECT_EQ(At(6, 479), 0xFFFF007F);
      EXPECT_TRUE(Near(At(2, 479), Rgb(0x7F, 0, 0x3F)));  // the outer lines are half transparent
      EXPECT_TRUE(Near(At(7, 479), Rgb(0x7F, 0, 0x3F)));
    } else {
      EXPECT_FALSE(AnyLit(2, 0, 8, 480));
    }
    EXPECT_EQ(At(8, 479), kBlack);
  }
}

TEST_F(FieldDraw, BlocksLieOverTheFigureWithTheirGlowAdded) {
  currentRun.player.x = 100;
  currentRun.player.y = 100;
  Draw([](CGame& game) { DrawField(game, currentRun); });
  EXPECT_EQ(At(108, 108), Rgb(0x60, 0x60, 0xFF));
  EXPECT_EQ(At(100, 100), Rgb(0x60, 0x60, 0xFF));
  EXPECT_EQ(At(116, 108), kBlack);  // a 16-pixel box

  struct Look {
    int kind;
    int r, g, b;  // tint plus glow
    bool halo;
  };
  const Look looks[] = {{Trail, 0x60, 0xE0, 0xFF, false},
                        {Grey, 0xDF, 0xDF, 0xDF, false},
                        {Green, 0x60, 0xDF, 0x88, true},
                        {Orange, 0xDF, 0xA0, 0x60, true}};
  for (const Look& look : looks) {
    currentRun.blocks.clear();
    currentRun.blocks.push_back(MakeBlock(look.kind, Arming, 100, 100));
    const int grey = look.halo ? 128 + Draws(h.app->randState, 0, 1)[0] % 128 : 0;
    Draw([](CGame& game) { DrawField(game, currentRun); });
    const auto lit = [grey](int channel) { return std::min(255, channel + grey); };
    EXPECT_EQ(At(108, 108), Rgb(lit(look.r), lit(look.g), lit(look.b))) << "kind " << look.kind;
  }
}

TEST_F(FieldDraw, BurstFragmentsFadeWithTheirPhase) {
  struct Case {
    int phaseClock;
    int alpha;
  };
  for (const Case& c : {Case{1, 124}, Case{16, 64}}) {
    currentRun.blocks.clear();
    currentRun.blocks.push_back(MakeBlock(Trail, Bursting, 100, 100));
    CBlock& dot = currentRun.blocks.back();
    dot.phaseClock = c.phaseClock;
    dot.fragX = {200, 240, 280, 320};
    dot.fragY = {200, 200, 200, 200};
    Draw([](CGame& game) { DrawField(game, currentRun); });
    EXPECT_EQ(At(108, 108), kBlack) << "the dot itself is gone";
    const uint32_t expected =
        Rgb(0xFF * c.alpha / 255 + 0x60, 0x20 * c.alpha / 255 + 0x60, 0x80 * c.alpha / 255 + 0x60);
    for (int x : {200, 240, 280, 320}) {
      EXPECT_TRUE(Near(At(x + 8, 208), expected)) << "phase " << c.phaseClock << " x " << x;
    }
  }
}

TEST_F(FieldDraw, EachHaloTakesOneDrawForItsGrey) {
  currentRun.blocks.push_back(MakeBlock(Green, Active, 300, 300));
  currentRun.blocks.push_back(MakeBlock(Orange, Active, 400, 300));
  currentRun.blocks.push_back(MakeBlock(Grey, Active, 500, 300));
  for (int frame = 0; frame < 2; ++frame) {
    const std::vector<int> draws = Draws(h.app->randState, 0, 3);
    Draw([](CGame& game) { DrawField(game, currentRun); });
    const int green = 128 + draws[0] % 128;
    const int orange = 128 + draws[1] % 128;
    EXPECT_EQ(At(293, 293), Rgb(green, green, green));  // 32 pixels, centred on the ball
    EXPECT_EQ(At(323, 323), Rgb(green, green, green));
    EXPECT_EQ(At(324, 324), kBlack);
    EXPECT_EQ(At(393, 293), Rgb(orange, orange, orange));
    EXPECT_EQ(At(493, 293), kBlack);  // grey balls have none
    EXPECT_EQ(h.app->AppRandom(), draws[2]);
    h.app->SeedRandom(h.app->randState);
  }
}

TEST_F(FieldDraw, TheGuideComesLineByLineAndGoesWhole) {
  // The guide's area, clear of the gauge and the clock: lit pixels only grow
  // while the guide shows, in six steps, one for each of its lines.
  currentRun.guideShown = true;
  std::vector<int> steps;
  for (int frames = 0; frames <= 240; ++frames) {
    currentRun.playFrames = frames;
    Draw(DrawPlay);
    const int lit = LitPixels(pixels_, 640, 20, 150, 640, 440);
    if (frames == 240) {
      EXPECT_EQ(lit, 0) << "the guide is still there in frame 240";
    } else if (steps.empty() ? lit > 0 : lit != steps.back()) {
      ASSERT_TRUE(steps.empty() || lit > steps.back())
          << "part of the guide went in frame " << frames;
      steps.push_back(lit);
    }
  }
  EXPECT_EQ(steps.size(), 6u);
}

TEST_F(FieldDraw, TutorialRunsAtHalfSpeedForPlayersWithAShortRecord) {
  struct Case {
    uint32_t best;
    int playFrames;
    int targetFps;
    bool texts;
  };
  const Case cases[] = {{600, 100, 30, true}, {799, 230, 30, true},  {799, 231, 60, true},
                        {799, 239, 60, true}, {799, 240, 60, false}, {800, 100, 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.best << " " << c.playFrames);
    record = c.best;
    StartRun(h.game);  // the record a run starts with decides its guide
    currentRun.starX.clear();
    currentRun.starY.clear();
    currentRun.playFrames = c.playFrames;
    h.game.targetFps = 60;
    Draw(DrawPlay);
    EXPECT_EQ(h.game.targetFps, c.targetFps);
    EXPECT_EQ(AnyLit(130, 180, 250, 196), c.texts);
  }
}

// The guide read back in both languages: each line must show exactly the
// text written here, at its place and in its colour, drawn on its own.
TEST_F(FieldDraw, GuideSaysItsLinesInTheLanguageChosen) {
  struct Line {
    int x, y;
    uint32_t colour;
    const char* japanese;
    const char* english;
  };
  Line lines[] = {
      {130, 180, 0xFFFFFFFF, "◇説明◇", "◇How to play◇"},
      {170, 210, 0xFFFFFFFF, "回転　　：[１]ボタン(PAD)  [Ｚ](keyboard)",
       "Turn: button 1 (pad), Z (keyboard)"},
      {170, 240, 0xFFFFFFFF, "ジャンプ：[２]ボタン(PAD)　[Ｘ](keyboard)",
       "Jump: button 2 (pad), X (keyboard)"},
      {170, 300, 0xFFFFFFFF, "緑orオレンジ球を取ればタイマ回復",
       "A green or orange ball refills the timer"},
      {170, 320, 0xFFFFFFFF, "自分の軌跡や、灰色球に当たると死にます",
       "Touching your trail or a grey ball kills you"},
      {30, 400, 0xFFFF7FFF, "←これが無くなると死亡(ﾟДﾟ)", "← When this runs out, you die"},
  };
  auto written = [&](bool english) {
    h.graphics->Clear(kBlack);
    h.graphics->BeginScene();
    h.graphics->SelectTextFont(16);
    for (const Line& line : lines) {
      const std::string bytes = ToShiftJis(english ? line.english : line.japanese);
      h.graphics->DrawFontText(line.x, line.y, bytes.c_str(), line.colour);
    }
    h.graphics->EndScene();
    return h.graphics->ReadPixels();
  };
  // The band of the guide, above the clock and right of the gauge.
  auto band = [](const std::vector<uint32_t>& pixels) {
    return std::vector<uint32_t>(pixels.begin() + 170 * 640, pixels.begin() + 440 * 640);
  };
  currentRun.guideShown = true;
  currentRun.starX.clear();
  currentRun.starY.clear();
  currentRun.playFrames = 200;
  for (const int setting : {0, 1, 7}) {
    SCOPED_TRACE(testing::Message() << "Language=" << setting);
    SetLanguage(setting);
    Draw(DrawPlay);
    const bool english = setting == 1;
    EXPECT_GT(LitPixels(pixels_, 640, 0, 170, 640, 440), 2000);
    EXPECT_TRUE(band(pixels_) == band(written(english)));
    EXPECT_FALSE(band(pixels_) == band(written(!english)));
  }
  // The keys [KEYS] moved the buttons to are the keys the guide names.
  NameGuideKeys("A", "Left Shift");
  lines[1].japanese = "回転　　：[１]ボタン(PAD)  [A](keyboard)";
  lines[1].english = "Turn: button 1 (pad), A (keyboard)";
  lines[2].japanese = "ジャンプ：[２]ボタン(PAD)　[Left Shift](keyboard)";
  lines[2].english = "Jump: button 2 (pad), Left Shift (keyboard)";
  for (const bool english : {false, true}) {
    SetLanguage(english ? 1 : 0);
    Draw(DrawPlay);
    EXPECT_TRUE(band(pixels_) == band(written(english))) << english;
  }
  ResetGuideKeys();
}

// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
constexpr double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                      {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
constexpr double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};

// The lightness of a pixel as an eye with that matrix sees it.
double SeenLightness(uint32_t pixel, const double (&vision)[3][3]) {
  double linear[3], seen[3];
  for (int c = 0; c < 3; ++c) {
    const double v = static_cast<double>(pixel >> (16 - 8 * c) & 0xFF) / 255.0;
    linear[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  for (int r = 0; r < 3; ++r)
    seen[r] = vision[r][0] * linear[0] + vision[r][1] * linear[1] + vision[r][2] * linear[2];
  return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

// A green and an orange ball on the game's own images, as an eye without red
// or without green cones sees them: with BallMarks the orange one shows a
// shape of its own (the dark cross), told apart without any colour; without
// it both show the same shape, as they do today.
TEST_F(GameTest, BallMarksSetOrangeApartFromGreenByShapeInRedGreenBlindness) {
  constexpr int kGreenX = 100, kOrangeX = 200, kY = 100, kSide = 16;  // the body on screen
  for (const int marks : {0, 1}) {
    h.game.ballMarks = marks;
    if (marks) h.graphics->LoadTexture(kMarkImage);
    h.graphics->Clear(0xFF000000);
    h.graphics->BeginScene();
    DrawBlock(MakeBlock(Green, Active, kGreenX, kY));
    DrawBlock(MakeBlock(Orange, Active, kOrangeX, kY));
    h.graphics->EndScene();
    const std::vector<uint32_t> pixels = h.graphics->ReadPixels();
    for (const auto* vision : {&kProtanopia, &kDeuteranopia}) {
      SCOPED_TRACE(testing::Message()
                   << "BallMarks=" << marks
                   << (vision == &kProtanopia ? " protanopia" : " deuteranopia"));
      // Dark pixels in the middle of a ball's body, against the ball's own
      // brightest: none on a shaded ball of any colour, many on a crossed one.
      auto darkInside = [&](int left) {
        double top = 0;
        std::vector<std::pair<double, bool>> seen;
        for (int y = kY; y < kY + kSide; ++y) {
          for (int x = left; x < left + kSide; ++x) {
            const double dx = x - left - (kSide - 1) / 2.0, dy = y - kY - (kSide - 1) / 2.0;
            const double v = SeenLightness(pixels[static_cast<size_t>(y) * 640 + x], *vision);
            top = std::max(top, v);
            seen.emplace_back(v, dx * dx + dy * dy <= 3.5 * 3.5);
          }
        }
        int dark = 0;
        for (const auto& [v, inside] : seen) dark += inside && v < 0.25 * top;
        return dark;
      };
      EXPECT_EQ(darkInside(kGreenX), 0);
      if (marks) {
        EXPECT_GE(darkInside(kOrangeX), 15) << "the mark does not show in this sight";
      } else {
        EXPECT_EQ(darkInside(kOrangeX), 0) << "an orange ball is marked without BallMarks";
      }
    }
  }
}

// The game's own sprite sheet drawn both ways: through the sprite drawer every
// body sits on its glow exactly as through the own quads, at half size too.
TEST_F(GameTest, SpriteDrawerShowsTheSameFieldAsTheOwnQuads) {
  currentRun.starX.clear();  // a draw moves them on
  currentRun.starY.clear();
  currentRun.playFrames = 500;
  currentRun.timer = 700;
  currentRun.player.x = 100;
  currentRun.player.y = 100;
  currentRun.blocks.push_back(MakeBlock(Trail, Arming, 140, 100));
  currentRun.blocks.push_back(MakeBlock(Trail, Active, 180, 100));
  currentRun.blocks.push_back(MakeBlock(Grey, Active, 220, 100));
  currentRun.blocks.push_back(MakeBlock(Green, Active, 260, 100));
  currentRun.blocks.push_back(MakeBlock(Orange, Active, 300, 100));
  currentRun.blocks.push_back(MakeBlock(Trail, Bursting, 340, 100));
  currentRun.blocks.back().phaseClock = 8;
  currentRun.blocks.back().fragX = {340, 373, 405};
  currentRun.blocks.back().fragY = {141, 150, 161};
  std::vector<uint32_t> frames[2];
  for (int sprite : {0, 1}) {
    h.graphics->settings.D3DX_SPRITE = sprite;
    h.app->SeedRandom(151);  // the same halos
    h.graphics->SetRenderStates();
    h.graphics->Clear(kBlack);
    h.graphics->BeginScene();
    DrawPlay(h.game);
    h.graphics->EndScene();
    frames[sprite] = h.graphics->ReadPixels();
  }
  ASSERT_EQ(frames[0].size(), frames[1].size());
  int lit = 0, differing = 0;
  for (std::size_t i = 0; i < frames[0].size(); ++i) {
    lit += frames[0][i] != kBlack;
    differing += frames[0][i] != frames[1][i];
  }
  EXPECT_GT(lit, 1000);
  EXPECT_EQ(differing, 0);
}

}  // namespace
