#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/platform/window_native.h"
#include "tests/graphics/graphics_fixture.h"

namespace gfxtest {
namespace {

constexpr uint32_t kTexel = 0x904080C0;  // the source, with alpha 0x90
constexpr uint32_t kBackground = 0xFF306090;

int Channel(uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

// Direct3D's weight for one colour channel: s and sa are the source's channel
// and alpha, d the destination's channel. The back buffer has no alpha, so the
// destination's alpha is 1.
double Weight(int factor, double s, double sa, double d) {
  switch (factor) {
    case BlendZero:
      return 0;
    case BlendOne:
      return 1;
    case BlendSrcColour:
      return s;
    case BlendInvSrcColour:
      return 1 - s;
    case BlendSrcAlpha:
      return sa;
    case BlendInvSrcAlpha:
      return 1 - sa;
    case BlendDestAlpha:
      return 1;
    case BlendInvDestAlpha:
      return 0;
    case BlendDestColour:
      return d;
    case BlendInvDestColour:
      return 1 - d;
    case BlendSrcAlphaSat:
      return std::min(sa, 1.0 - 1.0);
  }
  ADD_FAILURE() << "no weight for factor " << factor;
  return 0;
}

// What Direct3D shows for the source over the destination with the pair.
uint32_t Reference(int src, int dst, uint32_t source, uint32_t destination) {
  // The "both" factors set the pair alone; an unknown value blends by alpha.
  if (src == BlendBothInvSrcAlpha) {
    src = BlendInvSrcAlpha;
    dst = BlendSrcAlpha;
  } else if (src < BlendZero || src > BlendSrcAlphaSat || dst < BlendZero ||
             dst > BlendSrcAlphaSat) {
    src = BlendSrcAlpha;
    dst = BlendInvSrcAlpha;
  }
  const double sa = Channel(source, 24) / 255.0;
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const double s = Channel(source, shift) / 255.0;
    const double d = Channel(destination, shift) / 255.0;
    const double v = s * Weight(src, s, sa, d) + d * Weight(dst, s, sa, d);
    out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
  }
  return out;
}

testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
  for (int shift : {16, 8, 0})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > 2)
      return testing::AssertionFailure()
             << std::hex << actual << " where Direct3D shows " << expected;
  return testing::AssertionSuccess();
}

enum class Renderer { Software, OpenGl };

// The graphics object on the software renderer of the tests, or on the OpenGL
// renderer that SDL's off-screen video driver gives without a display.
class BlendTest : public ::testing::TestWithParam<Renderer> {
 protected:
  void SetUp() override {
    GraphicsConfig config;
    config.Width = 32;
    config.Height = 32;
    graphics = std::make_unique<CDirectGraphics>();
    if (GetParam() == Renderer::Software) {
      ASSERT_EQ(graphics->InitializeOffscreen(config), Ok);
    } else {
#ifdef __SANITIZE_ADDRESS__
      // Mesa's allocations stay behind when SDL unloads it, in a library no
      // longer there to name in a suppression.
      GTEST_SKIP() << "OpenGL is left to the build without sanitizers";
#endif
      // The video system starts again, on the off-screen driver.
      const char* before = std::getenv("SDL_VIDEODRIVER");
      if (before) driverBefore = before;
      while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      window = platform::CreateMainWindow("Vindrel", config.Width, config.Height, false);
      ASSERT_NE(window, nullptr) << SDL_GetError();
      config.HARD_TL = 1;  // OpenGL, even where Mesa draws it on the CPU
      ASSERT_EQ(graphics->Initialize(config, window), Ok);
      SDL_RendererInfo info;
      SDL_Renderer* renderer = SDL_GetRenderer(platform::NativeWindow(window));
      ASSERT_NE(renderer, nullptr);
      ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
      // Debian's SDL brings Mesa with it, and Mesa's software OpenGL.
      ASSERT_STREQ(info.name, "opengl");
    }
    graphics->imageFolder = folder.Slashed();
    folder.Write("data/source.dds", ArgbDds(2, 2, std::vector<uint32_t>(4, kTexel)));
    graphics->LoadTexture("data\\source.dds");
    texture = graphics->GetTexture("data\\source.dds");
  }

  void TearDown() override {
    graphics.reset();
    if (window) {
      platform::DestroyMainWindow(window);
      while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
      if (driverBefore) {
        setenv("SDL_VIDEODRIVER", driverBefore->c_str(), 1);
      } else {
        unsetenv("SDL_VIDEODRIVER");
      }
    }
  }

  // A quad of the source texture and a one-pixel line of the source colour,
  // with the pair, over the background: what each shows.
  std::pair<uint32_t, uint32_t> Draw(int src, int dst, int d3dxSprite = 0) {
    graphics->settings.D3DX_SPRITE = d3dxSprite;
    graphics->SetRenderStates();
    graphics->Clear(kBackground);
    graphics->SetBlendMode(src, dst);
    graphics->DrawSprite(texture, 4, 4, SourceRect{0, 0, 2, 2}, 0xFFFFFFFF);
    graphics->DrawLine(20, 20, 21, 20, kTexel);
    const std::vector<uint32_t> pixels = graphics->ReadPixels();
    return {pixels.at(5 * 32 + 5), pixels.at(20 * 32 + 20)};
  }

  void ExpectDirect3D(int src, int dst) {
    const uint32_t expected = Reference(src, dst, kTexel, kBackground);
    const auto [quad, line] = Draw(src, dst);
    EXPECT_TRUE(Near(quad, expected)) << "quad, pair " << src << ", " << dst;
    EXPECT_TRUE(Near(line, expected)) << "line, pair " << src << ", " << dst;
  }

  TempFolder folder;
  std::unique_ptr<CDirectGraphics> graphics;
  render::Texture* texture = nullptr;
  platform::Window* window = nullptr;
  std::optional<std::string> driverBefore;
};

INSTANTIATE_TEST_SUITE_P(Renderers, BlendTest,
                         ::testing::Values(Renderer::Software, Renderer::OpenGl),
                         [](const auto& param) {
                           return param.param == Renderer::Software ? "Software" : "OpenGl";
                         });

TEST_P(BlendTest, PairsBlendAsDirect3DDoes) {
  if (GetParam() == Renderer::OpenGl) {
    // Every pair, the two "both" factors and values Direct3D does not know.
    for (int src = 0; src <= 14; ++src)
      for (int dst = 0; dst <= 12; ++dst) ExpectDirect3D(src, dst);
    return;
  }
  // The software renderer takes no composed mode; these pairs its own modes
  // give exactly, the game's two among them.
  struct Pair {
    int src, dst;
  };
  const Pair exact[] = {
      {BlendSrcAlpha, BlendInvSrcAlpha},
      {BlendOne, BlendOne},
      {BlendDestAlpha, BlendOne},
      {BlendSrcAlpha, BlendOne},
      {BlendZero, BlendOne},
      {BlendOne, BlendZero},
      {BlendOne, BlendInvDestAlpha},
      {BlendDestColour, BlendZero},
      {BlendZero, BlendSrcColour},
      {BlendDestColour, BlendInvSrcAlpha},
      {BlendBothSrcAlpha, BlendZero},
      {0, 14},
  };
  for (const Pair& pair : exact) ExpectDirect3D(pair.src, pair.dst);
  // Any other pair falls back to ordinary alpha blending there.
  const uint32_t alphaBlend = Reference(BlendSrcAlpha, BlendInvSrcAlpha, kTexel, kBackground);
  for (const Pair& pair : {Pair{BlendInvSrcAlpha, BlendSrcAlpha}, Pair{BlendSrcColour, BlendOne}}) {
    const auto [quad, line] = Draw(pair.src, pair.dst);
    EXPECT_TRUE(Near(quad, alphaBlend)) << "quad, pair " << pair.src << ", " << pair.dst;
    EXPECT_TRUE(Near(line, alphaBlend)) << "line, pair " << pair.src << ", " << pair.dst;
  }
}

TEST_P(BlendTest, SpriteDrawerAlwaysBlendsByAlpha) {
  const uint32_t alphaBlend = Reference(BlendSrcAlpha, BlendInvSrcAlpha, kTexel, kBackground);
  for (int src : {BlendOne, BlendDestColour, BlendZero}) {
    EXPECT_TRUE(Near(Draw(src, BlendOne, 1).first, alphaBlend)) << "pair " << src << ", 2";
  }
}

}  // namespace
}  // namespace gfxtest
