#pragma once
// The arithmetic of the game's own drawer, channel by channel: the one place
// that says what a sprite, a text or a point does to the pixel below it on the
// software renderer. It is the arithmetic SDL 2's x86 blitters had when the
// drawer was written, so the pictures are the ones the game always showed
// there; other SDL builds round a little differently (within 3 per channel),
// and the drawer no longer follows them.
//
// Two blends of a texel of colour x and alpha a, tinted by a colour of
// channel m and alpha ma, over a pixel d:
// - Blend256, the plain blit (no tint, unscaled): x * a / 256 + d * (255 - a)
//   / 256, each rounded down, with alpha 0 and 255 taken exactly.
// - Blend255, every other blend by alpha: the tint scales the texel
//   (x * m / 255), alpha a * ma / 255 premultiplies it (unless it is 255), and
//   d becomes that + d * (255 - alpha) / 255.
// - Add, additive blending (one, one): min(255, x * m / 255 + d).
// A 16-bit back buffer keeps every pixel as 5-6-5 holds it: the same sums on
// the widened pixel, the result cut down to 5-6-5 and widened again.
#include <cstdint>

namespace render {

// What a pixel of a prepared sprite does to the one below it.
enum class Kernel : uint8_t {
  Blend255,  // d = source + d * keep / 255
  Blend256,  // d = source + d * keep / 256
  Add,       // d = min(255, source + d)
};

// The blit a quad or a text is: additive, or by alpha with its tint and
// whether it is an unscaled copy. A half-size quad that reaches past the
// picture's edge counts as unscaled: SDL shrank such a quad into a copy first.
constexpr Kernel ChooseKernel(bool additive, uint32_t tint, bool unscaled) {
  if (additive) return Kernel::Add;
  return tint == 0xFFFFFFFFu && unscaled ? Kernel::Blend256 : Kernel::Blend255;
}

constexpr unsigned Channel(uint32_t colour, int shift) { return colour >> shift & 0xFFu; }

constexpr unsigned Tinted(unsigned texel, unsigned tint) { return texel * tint / 255; }

// A texel made ready for its kernel: the colour to add and how much of the
// pixel below stays.
struct Prepared {
  unsigned source;
  unsigned keep;
};

// One channel x of a texel of alpha a under the kernel; m and ma are the
// tint's channel and alpha.
constexpr Prepared PrepareChannel(Kernel kernel, unsigned x, unsigned a, unsigned m, unsigned ma) {
  switch (kernel) {
    case Kernel::Add:
      return {Tinted(x, m), 0};
    case Kernel::Blend256:
      if (a == 255) return {x, 0};
      if (a == 0) return {0, 256};
      return {x * a >> 8, 255 - a};
    case Kernel::Blend255: {
      const unsigned alpha = a * ma / 255;
      const unsigned s = Tinted(x, m);
      return {alpha < 255 ? s * alpha / 255 : s, 255 - alpha};
    }
  }
  return {0, 0};
}

// What stays of the pixel below, d, under the kernel.
constexpr unsigned Kept(Kernel kernel, unsigned d, unsigned keep) {
  return kernel == Kernel::Blend256 ? d * keep >> 8 : d * keep / 255;
}

// A prepared channel laid over d.
constexpr unsigned Apply(Kernel kernel, unsigned source, unsigned keep, unsigned d) {
  if (kernel == Kernel::Add) return source + d > 255 ? 255 : source + d;
  return source + Kept(kernel, d, keep);
}

// A drawn point of colour c and alpha a over d (lines): blended as Blend255
// with no tint; an additive point counts as opaque.
constexpr unsigned PointChannel(bool additive, unsigned c, unsigned a, unsigned d) {
  if (additive) return c + d > 255 ? 255 : c + d;
  return c * a / 255 + (255 - a) * d / 255;
}

// A pixel 0x..RRGGBB as a 5-6-5 back buffer holds it: each channel cut to its
// top 5 (green 6) bits, which are repeated below them, as 5-6-5 widens to
// eight bits. The top byte becomes 0.
constexpr uint32_t As565(uint32_t rgb) {
  const uint32_t cut = rgb & 0xF8FCF8u;
  return cut | (cut >> 5 & 0x070007u) | (cut >> 6 & 0x000300u);
}

}  // namespace render
