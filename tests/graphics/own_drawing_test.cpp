// The software renderer's own drawer against SDL's drawing of the same calls,
// on the 32-bit and the 16-bit back buffer: every pixel within 3 of SDL's in
// each channel (other SDL builds round their blits a little differently; the
// drawer's own arithmetic is held exactly in tests/drawer), and within one
// step of 5-6-5 more on a 16-bit back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "game/objects.h"
#include "graphics/direct_graphics.h"
#include "input/key.h"
#include "screens/field_draw.h"
#include "screens/run_start.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/harness.h"

namespace {

int Channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

// Pixels that a 16-bit back buffer cannot hold.
std::size_t Not565(const std::vector<uint32_t>& pixels) {
  return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), [](uint32_t pixel) {
    for (int shift : {16, 8, 0}) {
      const int bits = shift == 8 ? 6 : 5;
      const int top = Channel(pixel, shift) >> (8 - bits) << (8 - bits);
      if (Channel(pixel, shift) != (top | top >> bits)) return true;
    }
    return false;
  }));
}

// Pixels that differ from SDL's by more than the tolerance in a channel;
// every one when the sizes do.
std::size_t Differences(const std::vector<uint32_t>& own, const std::vector<uint32_t>& sdl,
                        bool sixteenBits) {
  if (own.size() != sdl.size()) return std::max(own.size(), sdl.size());
  const int tolerance = sixteenBits ? 3 + 8 : 3;
  std::size_t count = 0;
  for (std::size_t i = 0; i < own.size(); ++i) {
    for (int shift : {16, 8, 0}) {
      if (std::abs(Channel(own[i], shift) - Channel(sdl[i], shift)) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// Every frame's state, and the picture of every 20th frame: all of them would
// not fit in memory.
constexpr int kPictureEvery = 20;
struct Frames {
  std::vector<std::vector<uint32_t>> pictures;
  std::vector<uint64_t> states;
};

// Every frame of a scripted cycle: the logo, the title, a run with turns,
// jumps and a pause until its end, the game-over screen and the title again.
Frames RecordCycle(bool ownDrawing, uint32_t record, bool sixteenBits) {
  harness::Options options;
  options.record = record;
  options.sixteenBits = sixteenBits;
  harness::Harness h(options);
  h.graphics->SetOwnDrawing(ownDrawing);
  h.graphics->LoadTexture(kLogoImage);
  h.game.scene = SceneLogo;
  h.Hold(Key::Z, 0, 100);  // skips the logo; the title waits for a new press
  constexpr int kStart = 110;
  h.Hold(Key::Z, kStart, kStart + 1);
  h.SquareLoop(kStart);
  for (int t : {kStart + 100, kStart + 333, kStart + 520}) h.Hold(Key::X, t, t + 3);
  h.Hold(Key::Escape, kStart + 300, kStart + 301);
  h.Hold(Key::Escape, kStart + 320, kStart + 321);
  Frames frames;
  int over = -1;
  while (over < 0 || h.frame() < over + 60) {
    if (h.Frame() != 0) break;
    if (h.frame() % kPictureEvery == 0) frames.pictures.push_back(h.graphics->ReadPixels());
    frames.states.push_back(harness::StateDigest());
    if (over < 0 && h.game.scene == SceneGameOver) {
      over = h.frame();
      h.Hold(Key::Z, over + 30, over + 31);  // back to the title
    }
    if (h.frame() > 4000) break;
  }
  return frames;
}

// The first state that differs, or -1.
int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return static_cast<int>(i);
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST(OwnDrawing, EveryFrameOfAScriptedCycleIsSdlsPicture) {
  // With the tutorial's texts and without, on both back buffers.
  for (bool sixteenBits : {false, true}) {
    for (uint32_t record : {600u, 3600u}) {
      SCOPED_TRACE(testing::Message() << "record " << record << (sixteenBits ? ", 16-bit" : ""));
      const Frames sdl = RecordCycle(false, record, sixteenBits);
      const Frames own = RecordCycle(true, record, sixteenBits);
      EXPECT_GT(sdl.states.size(), 400u);
      EXPECT_EQ(FirstDifference(own.states, sdl.states), -1);
      ASSERT_EQ(own.pictures.size(), sdl.pictures.size());
      for (std::size_t i = 0; i < own.pictures.size(); ++i)
        EXPECT_EQ(Differences(own.pictures[i], sdl.pictures[i], sixteenBits), 0u)
            << "frame " << i * kPictureEvery;
    }
  }
}

// A field crowded at and beyond every edge: dots, balls with their halos,
// bursts at every stage, half in and half out of the picture.
class OwnDrawingField : public testing::TestWithParam<bool> {};

TEST_P(OwnDrawingField, ACrowdedFieldAcrossTheEdgesIsSdlsPicture) {
  harness::Options options;
  options.sixteenBits = GetParam();
  harness::Harness h(options);
  h.StartPlay();
  const int kinds[] = {Trail, Green, Orange, Grey};
  for (int x = -40; x <= 680; x += 13) {
    for (int y : {-30, -9, -1, 0, 7, 200, 457, 464, 470, 479, 500}) {
      const int kind = kinds[(x + y + 400) % 4];
      AddBlock(currentRun, x, y, kind);
      CBlock& block = currentRun.blocks.back();
      block.state = (x / 13) % 5 == 0 ? Bursting : Active;
      block.phaseClock = (x + y + 400) % 17 + 1;
      for (std::size_t i = 0; i < block.fragX.size(); ++i) {
        block.fragX[i] += block.fragVX[i] * block.phaseClock;
        block.fragY[i] += block.fragVY[i] * block.phaseClock;
      }
    }
  }
  const std::vector<int> starX = currentRun.starX;
  const std::vector<int> starY = currentRun.starY;
  const uint32_t rand = h.app->randState;
  std::vector<uint32_t> pictures[2];
  for (bool own : {false, true}) {
    currentRun.starX = starX;
    currentRun.starY = starY;
    h.app->randState = rand;
    std::srand(5);
    h.graphics->SetOwnDrawing(own);
    h.graphics->SetRenderStates();
    DrawPlay(h.game);
    pictures[own] = h.graphics->ReadPixels();
  }
  EXPECT_EQ(Differences(pictures[1], pictures[0], GetParam()), 0u);
  if (GetParam()) {
    EXPECT_EQ(Not565(pictures[1]), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(BackBuffers, OwnDrawingField, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "SixteenBits" : "ThirtyTwoBits";
                         });

// Sprites of every alpha over a picture of many colours, in every tint the
// game uses and some it does not, at both sizes and both blends, inside and
// across each edge; between them quads the own drawer leaves to SDL.
class OwnDrawingSprites : public gfxtest::OffscreenTest,
                          public testing::WithParamInterface<bool> {};

TEST_P(OwnDrawingSprites, EveryAlphaTintScaleAndEdgeIsSdlsPicture) {
  Start(0, GetParam());
  std::vector<uint32_t> ground(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ground[static_cast<std::size_t>(y) * kWidth + x] =
          0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x * y) & 255);
  render::Texture* background = MakeTexture("ground", kWidth, kHeight, ground);
  std::vector<uint32_t> texels(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      texels[static_cast<std::size_t>(y) * 64 + x] = uint32_t((x * 4 + y * 64) & 255) << 24 |
                                                     uint32_t(x * 4) << 16 |
                                                     uint32_t(255 - y * 4) << 8 | uint32_t(x ^ y);
  render::Texture* sprite = MakeTexture("sprite", 64, 64, texels);
  const uint32_t tints[] = {0xFFFFFFFF, 0xFF0080FF, 0xFF007F28, 0xFF7F4000, 0xFF7F7F7F,
                            0xFF606060, 0xFF0000FF, 0x7CFF2080, 0x40FF2080, 0xFFC3C3C3,
                            0x80FFFFFF, 0x00FFFFFF, 0xFE123456};
  const int places[][2] = {{5, 6}, {-9, 10}, {50, -7}, {40, 30}, {-20, -20}, {60, 40}};
  const SourceRect rects[] = {{0, 0, 32, 32}, {32, 0, 64, 32}, {0, 0, 64, 64}, {3, 5, 20, 11}};
  for (const float scale : {1.0f, 0.5f}) {
    for (const bool additive : {false, true}) {
      for (const uint32_t tint : tints) {
        std::vector<uint32_t> pictures[2];
        for (bool own : {false, true}) {
          graphics->SetOwnDrawing(own);
          graphics->Clear(0xFF102030);
          graphics->SetBlendMode(BlendSrcAlpha, BlendInvSrcAlpha);
          graphics->DrawSprite(background, 0, 0, {0, 0, kWidth, kHeight}, 0xFFFFFFFF);
          for (const auto& place : places) {
            for (const SourceRect& rect : rects) {
              graphics->SetBlendMode(additive ? BlendOne : BlendSrcAlpha,
                                     additive ? BlendOne : BlendInvSrcAlpha);
              graphics->DrawSpriteEx(sprite, place[0], place[1], scale, true, rect, tint);
            }
            // SDL's turn in between: scales the drawer leaves alone.
            graphics->DrawSpriteEx(sprite, place[1], place[0], 0.75f, true, {0, 0, 16, 16}, tint);
            graphics->DrawLine(place[0], place[1], place[0] + 30, place[1] + 9, tint);
          }
          pictures[own] = graphics->ReadPixels();
        }
        EXPECT_EQ(Differences(pictures[1], pictures[0], GetParam()), 0u)
            << "scale " << scale << (additive ? " additive" : "") << " tint " << std::hex << tint;
        if (GetParam()) {
          EXPECT_EQ(Not565(pictures[1]), 0u);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BackBuffers, OwnDrawingSprites, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "SixteenBits" : "ThirtyTwoBits";
                         });

}  // namespace
