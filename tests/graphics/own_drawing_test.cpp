// The software renderer's own drawer against SDL's drawing of the same calls:
// every pixel of every frame must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "game/field_draw.h"
#include "game/objects.h"
#include "graphics/direct_graphics.h"
#include "input/key.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/harness.h"

namespace {

uint64_t PictureHash(const std::vector<uint32_t>& pixels) {
  uint64_t hash = 14695981039346656037ull;
  for (uint32_t pixel : pixels) hash = (hash ^ pixel) * 1099511628211ull;
  return hash;
}

// Pixels that differ; every one when the sizes do.
std::size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

struct Frames {
  std::vector<uint64_t> pictures;
  std::vector<uint64_t> states;
};

// Every frame of a scripted cycle: the logo, the title, a run with turns,
// jumps and a pause until its end, the game-over screen and the title again.
Frames RecordCycle(bool ownDrawing, uint32_t record) {
  harness::Options options;
  options.record = record;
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
    frames.pictures.push_back(PictureHash(h.graphics->ReadPixels()));
    frames.states.push_back(harness::StateDigest());
    if (over < 0 && h.game.scene == SceneGameOver) {
      over = h.frame();
      h.Hold(Key::Z, over + 30, over + 31);  // back to the title
    }
    if (h.frame() > 4000) break;
  }
  return frames;
}

// The first frame in which the two differ, or -1.
int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return static_cast<int>(i);
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST(OwnDrawing, EveryFrameOfAScriptedCycleIsSdlsPicture) {
  // With the tutorial's texts (SDL draws those) and without.
  for (uint32_t record : {600u, 3600u}) {
    SCOPED_TRACE(testing::Message() << "record " << record);
    const Frames sdl = RecordCycle(false, record);
    const Frames own = RecordCycle(true, record);
    EXPECT_GT(sdl.pictures.size(), 400u);
    EXPECT_EQ(FirstDifference(own.pictures, sdl.pictures), -1);
    EXPECT_EQ(FirstDifference(own.states, sdl.states), -1);
  }
}

// A field crowded at and beyond every edge: dots, balls with their halos,
// bursts at every stage, half in and half out of the picture.
TEST(OwnDrawing, ACrowdedFieldAcrossTheEdgesIsSdlsPicture) {
  harness::Harness h;
  h.StartPlay();
  const int kinds[] = {Trail, Green, Orange, Grey};
  for (int x = -40; x <= 680; x += 13) {
    for (int y : {-30, -9, -1, 0, 7, 200, 457, 464, 470, 479, 500}) {
      const int kind = kinds[(x + y + 400) % 4];
      AddBlock(x, y, kind);
      CBlock& block = blockList.back();
      block.state = (x / 13) % 5 == 0 ? Bursting : Active;
      block.phaseClock = (x + y + 400) % 17 + 1;
      for (std::size_t i = 0; i < block.fragX.size(); ++i) {
        block.fragX[i] += block.fragVX[i] * block.phaseClock;
        block.fragY[i] += block.fragVY[i] * block.phaseClock;
      }
    }
  }
  const std::vector<int> starX = h.game.starX;
  const std::vector<int> starY = h.game.starY;
  const uint32_t rand = h.app->randState;
  std::vector<uint32_t> pictures[2];
  for (bool own : {false, true}) {
    h.game.starX = starX;
    h.game.starY = starY;
    h.app->randState = rand;
    std::srand(5);
    h.graphics->SetOwnDrawing(own);
    h.graphics->SetRenderStates();
    DrawPlay(h.game);
    pictures[own] = h.graphics->ReadPixels();
  }
  EXPECT_EQ(Differences(pictures[0], pictures[1]), 0);
}

// Sprites of every alpha over a picture of many colours, in every tint the
// game uses and some it does not, at both sizes and both blends, inside and
// across each edge; between them quads the own drawer leaves to SDL.
class OwnDrawingSprites : public gfxtest::OffscreenTest {};

TEST_F(OwnDrawingSprites, EveryAlphaTintScaleAndEdgeIsSdlsPicture) {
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
        EXPECT_EQ(Differences(pictures[0], pictures[1]), 0)
            << "scale " << scale << (additive ? " additive" : "") << " tint " << std::hex << tint;
      }
    }
  }
}

}  // namespace
