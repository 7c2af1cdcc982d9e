// The own drawer against its arithmetic, written out here once more as plain
// formulas: every texel colour and alpha over every pixel below, for each
// kernel, in both of the drawer's paths (kept sprites and large quads
// prepared row by row), with and without a 16-bit back buffer, and every
// texel under every tint. Rows of the kept sprites end in one to three pixels
// past the last whole four, so the SIMD body and the scalar tail are held to
// the same formula; a build with VINDREL_SCALAR_DRAWER runs all of it on the
// scalar kernels.
#include "graphics/platform/span_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/platform/render_device.h"

namespace {

using render::Kernel;

constexpr int kSide = 256;    // a quad of every texel colour (across) and alpha (down)
constexpr int kStride = 260;  // the picture's rows lie further apart than its width

unsigned Ch(uint32_t colour, int shift) { return colour >> shift & 0xFF; }

// Each channel runs through all 256 values in its own order.
uint32_t Spread(unsigned i) {
  return (i & 255) << 16 | ((i * 167 + 13) & 255) << 8 | ((i * 59 + 101) & 255);
}

// The blends as the drawer's header states them, channel by channel.
unsigned Expected(Kernel kernel, unsigned x, unsigned a, unsigned m, unsigned ma, unsigned d) {
  switch (kernel) {
    case Kernel::Blend256:
      if (a == 255) return x;
      if (a == 0) return d;
      return x * a / 256 + d * (255 - a) / 256;
    case Kernel::Blend255: {
      const unsigned alpha = a * ma / 255;
      unsigned s = x * m / 255;
      if (alpha != 255) s = s * alpha / 255;
      return s + d * (255 - alpha) / 255;
    }
    case Kernel::Add:
      return std::min(255u, x * m / 255 + d);
  }
  return 0;
}

// A channel as a 16-bit back buffer gives it back: its top 5 (green: 6) bits,
// repeated below them.
unsigned Cut(unsigned value, int bits) {
  const unsigned top = value >> (8 - bits) << (8 - bits);
  return top | top >> bits;
}

uint32_t CutPixel(uint32_t rgb) {
  return Cut(Ch(rgb, 16), 5) << 16 | Cut(Ch(rgb, 8), 6) << 8 | Cut(Ch(rgb, 0), 5);
}

struct Board {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kStride) * kSide);
  render::Picture picture;

  explicit Board(bool fiveSixFive) {
    picture.pixels = pixels.data();
    picture.width = kSide;
    picture.height = kSide;
    picture.stride = kStride;
    picture.fiveSixFive = fiveSixFive;
  }
  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * kStride + x] & 0xFFFFFF;
  }
  void Fill(uint32_t below) {
    std::fill(pixels.begin(), pixels.end(), picture.fiveSixFive ? CutPixel(below) : below);
  }
};

// Texel (i, j): colour Spread(i), alpha j; or every alpha 255 when opaque.
render::Texture EveryTexel(bool opaque) {
  render::Texture texture;
  texture.width = kSide;
  texture.height = kSide;
  texture.pixels.resize(static_cast<size_t>(kSide) * kSide);
  for (unsigned j = 0; j < kSide; ++j)
    for (unsigned i = 0; i < kSide; ++i)
      texture.pixels[j * kSide + i] = (opaque ? 255u : j) << 24 | Spread(i);
  texture.opaqueTexels = opaque;
  return texture;
}

// The texture drawn at (0, 0): as one large quad, or as kept sprites of
// 63 x 64 texels (and a last column of 4).
void Draw(render::Picture& picture, render::Texture& texture, Kernel kernel, uint32_t tint,
          bool kept) {
  if (!kept) {
    render::DrawSpanQuad(picture, texture, {0, 0, {0, 0, kSide, kSide, 1, tint, kernel}});
    return;
  }
  for (int top = 0; top < kSide; top += 64)
    for (int left = 0; left < kSide; left += 63) {
      const int width = std::min(63, kSide - left);
      render::DrawSpanQuad(picture, texture, {left, top, {left, top, width, 64, 1, tint, kernel}});
    }
}

// Pixels of the board that are not what the formula gives, with the first.
struct Misses {
  int count = 0;
  std::string first;
};

void Check(const Board& board, const render::Texture& texture, Kernel kernel, uint32_t tint,
           uint32_t below, Misses& misses) {
  if (board.picture.fiveSixFive) below = CutPixel(below);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const uint32_t texel = texture.pixels[static_cast<size_t>(y) * kSide + x];
      uint32_t want = 0;
      for (int shift : {16, 8, 0})
        want |= Expected(kernel, Ch(texel, shift), Ch(texel, 24), Ch(tint, shift), Ch(tint, 24),
                         Ch(below, shift))
                << shift;
      if (board.picture.fiveSixFive) want = CutPixel(want);
      const uint32_t got = board.At(x, y);
      if (got == want) continue;
      if (misses.count++ == 0) {
        testing::Message message;
        message << std::hex << "texel " << texel << " tint " << tint << " below " << below << ": "
                << got << " not " << want;
        misses.first = message.GetString();
      }
    }
  }
}

const char* Name(Kernel kernel) {
  switch (kernel) {
    case Kernel::Blend255:
      return "Blend255";
    case Kernel::Blend256:
      return "Blend256";
    case Kernel::Add:
      return "Add";
  }
  return "?";
}

struct Path {
  bool kept;
  bool fiveSixFive;
};

class SpanKernels : public testing::TestWithParam<Path> {};

TEST_P(SpanKernels, EveryTexelOverEveryPixelBelowIsTheFormula) {
  const Path path = GetParam();
  render::Texture texture = EveryTexel(false);
  render::Texture opaque = EveryTexel(true);
  for (Kernel kernel : {Kernel::Blend256, Kernel::Blend255, Kernel::Add}) {
    Misses misses;
    for (unsigned d = 0; d < 256; ++d) {
      Board board(path.fiveSixFive);
      board.Fill(Spread(d * 101 + 7));
      Draw(board.picture, texture, kernel, 0xFFFFFFFF, path.kept);
      Check(board, texture, kernel, 0xFFFFFFFF, Spread(d * 101 + 7), misses);
    }
    // Opaque texels that replace the pixels below, the title's picture.
    Board board(path.fiveSixFive);
    board.Fill(0x123456);
    Draw(board.picture, opaque, kernel, 0xFFFFFFFF, path.kept);
    Check(board, opaque, kernel, 0xFFFFFFFF, 0x123456, misses);
    EXPECT_EQ(misses.count, 0) << Name(kernel) << ", first: " << misses.first;
  }
}

TEST_P(SpanKernels, EveryTexelUnderEveryTintIsTheFormula) {
  const Path path = GetParam();
  render::Texture texture = EveryTexel(false);
  for (Kernel kernel : {Kernel::Blend255, Kernel::Add}) {
    Misses misses;
    for (unsigned m = 0; m < 256; ++m) {
      // Every channel and the alpha of the tint run through all 256 values.
      const uint32_t tint = ((m * 73 + 41) & 255) << 24 | Spread(m);
      const uint32_t below = Spread(m * 29 + 3);
      Board board(path.fiveSixFive);
      board.Fill(below);
      Draw(board.picture, texture, kernel, tint, path.kept);
      Check(board, texture, kernel, tint, below, misses);
    }
    EXPECT_EQ(misses.count, 0) << Name(kernel) << ", first: " << misses.first;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, SpanKernels,
                         testing::Values(Path{true, false}, Path{false, false}, Path{true, true},
                                         Path{false, true}),
                         [](const testing::TestParamInfo<Path>& p) {
                           return std::string(p.param.kept ? "Kept" : "RowByRow") +
                                  (p.param.fiveSixFive ? "On565" : "On888");
                         });

// Points (the lines' pixels): every colour and alpha over every pixel below,
// blended by alpha or added.
TEST(SpanPoints, EveryColourOverEveryPixelBelowIsTheFormula) {
  for (bool fiveSixFive : {false, true}) {
    for (bool additive : {false, true}) {
      Board board(fiveSixFive);
      int misses = 0;
      for (unsigned a = 0; a < 256; ++a) {
        for (unsigned d = 0; d < 256; ++d) {
          const uint32_t below = fiveSixFive ? CutPixel(Spread(d)) : Spread(d);
          board.pixels[0] = below;
          const uint32_t colour = a << 24 | Spread(d * 7 + a);
          render::BlendPoint(board.picture, 0, 0, colour,
                             additive ? render::kAdditive : render::kAlphaBlend);
          uint32_t want = 0;
          for (int shift : {16, 8, 0}) {
            const unsigned c = Ch(colour, shift), b = Ch(below, shift);
            want |= (additive ? std::min(255u, c + b) : c * a / 255 + (255 - a) * b / 255) << shift;
          }
          if (fiveSixFive) want = CutPixel(want);
          misses += board.At(0, 0) != want;
        }
      }
      EXPECT_EQ(misses, 0) << (additive ? "added" : "blended") << (fiveSixFive ? " on 5-6-5" : "");
    }
  }
}

}  // namespace
