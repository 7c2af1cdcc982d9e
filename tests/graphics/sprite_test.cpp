/*
 * Draws sprites, quads and lines offscreen, then reads the picture back to check which pixels are
 * lit and how colours blend. The sprite tests run once for each drawer setting and expect the same
 * pixels from both, while the quad tests cover the own path and its switch to the sprite drawer
 * and back. Textures of marked texels let a pixel be traced to the column and row it came from.
 * Drawing comes first, then Read, and only after it do Pixel and LitCount look at the result. The
 * last two tests use the render device directly and destroy what they create.
 */
#include <gtest/gtest.h>

#include "graphics/platform/render.h"
#include "tests/graphics/graphics_fixture.h"

namespace gfxtest {
namespace {

// A texel that tells where it came from: red its column, green its row.
uint32_t Marked(int x, int y) {
  // Counting from one gives the first column and row a mark too: texel (2, 1) is 0xFF030240. A
  // coordinate above 254 would spill into the next channel.
  return 0xFF000000u | uint32_t(x + 1) << 16 | uint32_t(y + 1) << 8 | 0x40;
}

std::vector<uint32_t> MarkedTexels(int width, int height) {
  std::vector<uint32_t> texels;
  // Row by row, so texel (x, y) lies at y * width + x.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texels.push_back(Marked(x, y));
  return texels;
}

class SpriteTest : public OffscreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(BothDrawers, SpriteTest, ::testing::Values(0, 1), [](const auto& param) {
  return param.param ? "SpriteDrawer" : "OwnQuads";
});

TEST_P(SpriteTest, TexelOfTheRectangleLandsOnItsPixel) {
  render::Texture* texture = MakeTexture("marked", 8, 8, MarkedTexels(8, 8));
  graphics->DrawSprite(texture, 10, 5, SourceRect{2, 1, 6, 4}, 0xFFFFFFFF);
  Read();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Pixel(10 + i, 5 + j), Marked(2 + i, 1 + j)) << i << "," << j;
  // Right and bottom are exclusive: 6 - 2 = 4 across and 4 - 1 = 3 down make 12, so nothing
  // outside the rectangle was drawn.
  EXPECT_EQ(LitCount(), 12);
}

TEST_P(SpriteTest, ColourTintsEveryChannelAndAlphaBlends) {
  render::Texture* texture = MakeTexture("grey", 2, 2, std::vector<uint32_t>(4, 0xFF808080));
  graphics->Clear(0xFF0000FF);
  // Red at half alpha: red 0x80 * 1, green 0, blue 0, alpha 0x80 over blue.
  graphics->DrawSprite(texture, 0, 0, SourceRect{0, 0, 2, 2}, 0x80FF0000);
  Read();
  const uint32_t p = Pixel(1, 1);
  // The tint leaves red at 0x80, and half alpha brings it to about 0x40. The blue behind keeps the
  // other half, about 0x7F. The tolerance allows for rounding.
  EXPECT_NEAR(int(p >> 16 & 0xFF), 0x40, 2);
  EXPECT_EQ(int(p >> 8 & 0xFF), 0);
  EXPECT_NEAR(int(p & 0xFF), 0x7F, 2);
}

TEST_P(SpriteTest, HalfScaleCovers16By16WithTheFirstTexelOfEachPair) {
  render::Texture* texture = MakeTexture("big", 32, 32, MarkedTexels(32, 32));
  graphics->DrawSpriteEx(texture, 4, 6, 0.5f, false, SourceRect{0, 0, 32, 32}, 0xFFFFFFFF);
  Read();
  EXPECT_EQ(LitCount(), 16 * 16);
  // Pixel i takes texel 2 * i unmixed: pixel (5, 6) is Marked(2, 0). Averaging neighbours would
  // give a colour that fails the exact comparison.
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      ASSERT_EQ(Pixel(4 + i, 6 + j), Marked(2 * i, 2 * j)) << i << "," << j;
}

TEST_P(SpriteTest, OffScreenTestUsesTheWholeTextureBeforeAnyStateChange) {
  struct Case {
    int x, y;
    bool sent;
  };
  constexpr int kTexW = 16, kTexH = 8;
  // A texture that only touches an edge still counts as on screen: at x = -16 its right side is at
  // 0 and it is sent, at -17 it is not. In the last case the 8-wide rectangle ends at -4 but the
  // 16-wide texture at 4.
  const Case cases[] = {
      {kWidth, 0, true},
      {kWidth + 1, 0, false},
      {-kTexW, 0, true},
      {-kTexW - 1, 0, false},
      {0, kHeight, true},
      {0, kHeight + 1, false},
      {0, -kTexH, true},
      {0, -kTexH - 1, false},
      // The rectangle lies left of the screen, the texture does not: drawn, and clipped.
      {-12, 0, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A texture of its own each time, so that a sent sprite binds it.
    render::Texture* texture =
        MakeTexture("edge" + std::to_string(n++), kTexW, kTexH, MarkedTexels(kTexW, kTexH));
    const int binds = graphics->RenderStats().textureBinds;
    graphics->DrawSprite(texture, c.x, c.y, SourceRect{0, 0, 8, 8}, 0xFFFFFFFF);
    // No case lights a pixel, so the bind count is what tells a sent sprite from a skipped one.
    EXPECT_EQ(graphics->RenderStats().textureBinds - binds, c.sent ? 1 : 0) << c.x << "," << c.y;
  }
  Read();
  EXPECT_EQ(LitCount(), 0);
}

TEST_P(SpriteTest, SecondSpriteOfTheSameTextureBindsNothing) {
  render::Texture* texture = MakeTexture("same", 4, 4, MarkedTexels(4, 4));
  graphics->DrawSprite(texture, 0, 0, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  // Taken after the first sprite, whose own bind must not count.
  const int binds = graphics->RenderStats().textureBinds;
  graphics->DrawSprite(texture, 8, 0, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  EXPECT_EQ(graphics->RenderStats().textureBinds, binds);
  EXPECT_EQ(lastTexture, texture);
}

TEST_P(SpriteTest, QuadOnlyDrawsOwnQuadWithTheAdditiveBlend) {
  // Half alpha in the texel: adding ignores alpha, so all of it is added.
  render::Texture* texture = MakeTexture("glow", 4, 4, std::vector<uint32_t>(16, 0x80102030));
  graphics->Clear(0xFF204060);
  graphics->SetBlendMode(BlendOne, BlendOne);
  graphics->DrawSpriteEx(texture, 0, 0, 1.0f, true, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  // A tint halves the added colour; the tint's alpha plays no part either.
  graphics->DrawSpriteEx(texture, 8, 0, 1.0f, true, SourceRect{0, 0, 4, 4}, 0x10808080);
  Read();
  // Plain sums per channel: 0x20 + 0x10, 0x40 + 0x20, 0x60 + 0x30.
  EXPECT_EQ(Pixel(1, 1), 0xFF306090u);
  // Half of 0x10 is 0x08, on 0x20 gives 0x28; for blue, 0x18 on 0x60 gives 0x78.
  EXPECT_NEAR(int(Pixel(9, 1) >> 16 & 0xFF), 0x28, 1);
  EXPECT_NEAR(int(Pixel(9, 1) & 0xFF), 0x78, 1);

  // The next frame starts with ordinary blending again.
  graphics->SetRenderStates();
  graphics->Clear(0xFF000000);
  graphics->DrawSpriteEx(texture, 0, 0, 1.0f, true, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  Read();
  // Half alpha over black leaves 0x08 of the texel's 0x10; a blend still additive would show 0x10.
  EXPECT_NEAR(int(Pixel(1, 1) >> 16 & 0xFF), 0x08, 1);
}

// The own quad path alone.
class QuadTest : public OffscreenTest {};

TEST_F(QuadTest, QuadMirroredInOneDirectionIsNotDrawn) {
  struct Case {
    SourceRect rect;
    bool drawn;
  };
  const Case cases[] = {
      {{4, 0, 0, 4}, false},  // right < left
      {{0, 4, 4, 0}, false},  // bottom < top
      {{4, 4, 0, 0}, true},   // both: turned half round, clockwise again
      {{0, 0, 4, 4}, true},
  };
  render::Texture* texture = MakeTexture("mirror", 4, 4, MarkedTexels(4, 4));
  for (const Case& c : cases) {
    graphics->Clear(0xFF000000);
    graphics->DrawSprite(texture, 20, 20, c.rect, 0xFFFFFFFF);
    Read();
    // Only the number of pixels is checked, 4 x 4 or none, not where the turned quad lands or
    // which texel is where.
    EXPECT_EQ(LitCount(), c.drawn ? 16 : 0) << c.rect.left << "," << c.rect.top;
  }
}

TEST_F(QuadTest, SpriteDrawerLeavesTheBoundTextureAlone) {
  render::Texture* first = MakeTexture("first", 4, 4, MarkedTexels(4, 4));
  render::Texture* second = MakeTexture("second", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00));
  graphics->DrawSprite(first, 0, 0, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  // The own path skips the bind when the texture is the last one it bound. If the sprite drawer
  // left `second` bound, the third sprite would come out green.
  graphics->settings.D3DX_SPRITE = 1;
  graphics->DrawSpriteEx(second, 8, 0, 1.0f, false, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  graphics->settings.D3DX_SPRITE = 0;
  graphics->DrawSprite(first, 16, 0, SourceRect{0, 0, 4, 4}, 0xFFFFFFFF);
  Read();
  EXPECT_EQ(Pixel(9, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(17, 1), Marked(1, 1));
}

TEST_F(QuadTest, LineLeavesOutItsLastPixel) {
  struct Case {
    int x1, y1, x2, y2, lit;
  };
  // The count is the larger of the two distances: (14, 12) to (10, 8) is 4 steps each way, so 4
  // pixels. A line of no length lights none.
  const Case cases[] = {
      {10, 10, 11, 10, 1},  // a star
      {10, 10, 10, 11, 1}, {10, 10, 10, 10, 0}, {10, 10, 14, 10, 4}, {14, 12, 10, 8, 4},
  };
  for (const Case& c : cases) {
    graphics->Clear(0xFF000000);
    graphics->DrawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFFFFFF);
    Read();
    EXPECT_EQ(LitCount(), c.lit) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    // With no length the start is also the end, which the check below expects black.
    if (c.lit) {
      EXPECT_EQ(Pixel(c.x1, c.y1), 0xFFFFFFFFu);
    }
    EXPECT_EQ(Pixel(c.x2, c.y2), 0xFF000000u);
  }
}

TEST_F(QuadTest, AdditiveLineAddsItsColour) {
  graphics->Clear(0xFF102030);
  graphics->SetBlendMode(BlendOne, BlendOne);
  graphics->DrawLine(5, 5, 6, 5, 0x40101010);
  Read();
  // The line's alpha of 0x40 scales nothing: each channel simply gains 0x10.
  EXPECT_EQ(Pixel(5, 5), 0xFF203040u);
}

// On the software renderer the texels live in SDL's texture alone; each reset
// takes them back before it drops the renderer, for the own drawer and SDL
// alike.
TEST(RenderDevice, TexturesSurviveResets) {
  render::Device* device = render::CreateSurfaceDevice(8, 8);
  ASSERT_NE(device, nullptr);
  render::Texture* texture =
      render::CreateTexture(device, 2, 2, {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC});
  ASSERT_NE(texture, nullptr);
  // Bound once only, so the binding has to outlast both resets as well as the texels.
  render::BindTexture(device, texture);
  const render::Vertex quad[4] = {{0, 0, 0xFFFFFFFF, 0, 0},
                                  {2, 0, 0xFFFFFFFF, 1, 0},
                                  {2, 2, 0xFFFFFFFF, 1, 1},
                                  {0, 2, 0xFFFFFFFF, 0, 1}};
  // The second reset shows that texels already restored once can be taken back again.
  for (int reset = 1; reset <= 2; ++reset) {
    ASSERT_TRUE(render::Reset(device));
    for (const bool own : {true, false}) {
      render::SetOwnDrawing(device, own);
      render::Clear(device, 0xFF000000);
      render::DrawQuad(device, quad);
      const std::vector<uint32_t> pixels = render::ReadPixels(device);
      EXPECT_EQ(pixels[0], 0xFF112233u) << "reset " << reset << (own ? ", own" : ", SDL");
      // Row 1, column 1 of the 8-wide picture, where the texture's fourth texel lands.
      EXPECT_EQ(pixels[8 + 1], 0xFFAABBCCu) << "reset " << reset << (own ? ", own" : ", SDL");
    }
  }
  render::DestroyTexture(texture);
  render::DestroyDevice(device);
}

TEST(RenderDevice, PresentKeepsTheBackBuffer) {
  render::Device* device = render::CreateSurfaceDevice(4, 4);
  ASSERT_NE(device, nullptr);
  render::Clear(device, 0xFF336699);
  EXPECT_TRUE(render::Present(device));
  // Index 5 is pixel (1, 1) of the 4 x 4 picture.
  EXPECT_EQ(render::ReadPixels(device)[5], 0xFF336699u);
  render::DestroyDevice(device);
}

}  // namespace
}  // namespace gfxtest
