/*
 * Draws upright textured quads, fills and single points on the CPU, straight into a picture's
 * 32-bit pixels. PlanSpanQuad first decides whether four corners make a quad that maps texels to
 * pixels exactly, and reduces them to a position and a key. DrawSpanQuad then clips that quad and
 * takes one of three paths: a prepared sprite kept on the texture, a plain copy of opaque texels,
 * or rows prepared as they are drawn. Preparing works tint and alpha into the texels beforehand,
 * so laying a row down needs only the picture's pixels, a colour to add and a share to keep.
 */
#include "graphics/platform/span_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/platform/render_device.h"

namespace render {

namespace {

// Sprites up to this size are prepared once and kept; the sprite sheets'
// cells and the glyphs are far smaller. Larger quads (a whole picture) are
// prepared row by row as they are drawn.
constexpr std::size_t kKeptSpriteLimit = 64 * 64;
// A texture whose kept sprites pass this many pixels starts afresh, so a
// tint that changes every frame cannot pile them up.
constexpr std::size_t kKeptPixelLimit = 256 * 1024;

bool Whole(float value, int& out) {
  // Written as a negated range test so that NaN fails too; the range also keeps the cast to int
  // defined. On failure `out` is left as it was.
  if (!(value > -1e7f && value < 1e7f) || std::floor(value) != value) return false;
  out = static_cast<int>(value);
  return true;
}

uint32_t Pack(unsigned r, unsigned g, unsigned b) { return r << 16 | g << 8 | b; }

// The prepared form of one texel under the key's tint and kernel; the three
// channels share one keep.
void Prepare(const SpanKey& key, uint32_t texel, uint32_t& source, unsigned& keep) {
  const unsigned a = Channel(texel, 24);
  const unsigned ma = Channel(key.tint, 24);
  // Worked for Blend255 with a white opaque tint: a channel of 200 at alpha 128 gives source 200 *
  // 128 / 255 = 100 and keep 255 - 128 = 127.
  const Prepared r = PrepareChannel(key.kernel, Channel(texel, 16), a, Channel(key.tint, 16), ma);
  const Prepared g = PrepareChannel(key.kernel, Channel(texel, 8), a, Channel(key.tint, 8), ma);
  const Prepared b = PrepareChannel(key.kernel, Channel(texel, 0), a, Channel(key.tint, 0), ma);
  source = Pack(r.source, g.source, b.source);
  // No kernel derives keep from the colour channel, only from the alphas or a constant, so red's
  // value holds for green and blue.
  keep = r.keep;
}

// Columns i0..i1 - 1 of row j of the quad, prepared.
void PrepareRow(const Texture& texture, const SpanKey& key, int j, int i0, int i1, uint32_t* source,
                uint16_t* keep) {
  // A step of 2 skips every second row and column: with left 16, column 3 reads texel 16 + 2 * 3 =
  // 22. Nothing is averaged.
  const uint32_t* texels = texture.Texels() +
                           static_cast<std::size_t>(key.top + key.step * j) * texture.width +
                           key.left + key.step * i0;
  for (int i = i0; i < i1; ++i, texels += key.step) {
    unsigned kept = 0;
    Prepare(key, *texels, *source++, kept);
    if (keep) {
      // One copy per byte of the pixel, so that the SSE2 loop can multiply its 16-bit lanes by
      // them directly.
      for (int c = 0; c < 4; ++c) *keep++ = static_cast<uint16_t>(kept);
    }
  }
}

// Prepares the whole quad, not its visible part, so a clipped draw can use the same entry. The
// reference points into the texture's store and lasts only until a later miss empties it, so use
// it before asking for another sprite.
const SpanSprite& KeptSprite(Texture& texture, const SpanKey& key) {
  SpanSprites& sprites = texture.spans;
  if (auto found = sprites.kept.find(key); found != sprites.kept.end()) return found->second;
  const std::size_t pixels = static_cast<std::size_t>(key.width) * key.height;
  // The whole store is emptied, not just its oldest entry. Sprites of 64 x 64 hold 4096 pixels
  // each, so 64 of them fill the limit exactly and the 65th clears them.
  if (sprites.keptPixels + pixels > kKeptPixelLimit) {
    sprites.kept.clear();
    sprites.keptPixels = 0;
  }
  SpanSprite sprite;
  sprite.source.resize(pixels);
  // Additive sprites need no keep values; their empty vector becomes the null pointer passed to
  // PrepareRow.
  if (key.kernel != Kernel::Add) sprite.keep.resize(pixels * 4);
  for (int j = 0; j < key.height; ++j) {
    const std::size_t at = static_cast<std::size_t>(j) * key.width;
    PrepareRow(texture, key, j, 0, key.width, sprite.source.data() + at,
               sprite.keep.empty() ? nullptr : sprite.keep.data() + at * 4);
  }
  sprites.keptPixels += pixels;
  return sprites.kept.emplace(key, std::move(sprite)).first->second;
}

// The channels can be joined with OR because none exceeds 255: in both alpha blends source is at
// most alpha and the kept part at most 255 - alpha, and Add is clamped.
template <Kernel kKernel>
uint32_t BlendPixel(uint32_t below, uint32_t source, const uint16_t* keep) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= Apply(kKernel, Channel(source, shift), keep ? keep[0] : 0, Channel(below, shift))
           << shift;
  return out;
}

#if defined(__SSE2__) && !defined(VINDREL_SCALAR_DRAWER)
#define VINDREL_SPAN_SSE2 1
// Four pixels as a 16-bit back buffer holds them: As565, four at a time.
__m128i As565x4(__m128i pixels) {
  // The shifts move whole 32-bit lanes, so bits slide into the neighbouring channel and the second
  // masks drop them. A green of 0x84 gains its top two bits below and becomes 0x86.
  const __m128i cut = _mm_and_si128(pixels, _mm_set1_epi32(0xF8FCF8));
  return _mm_or_si128(
      cut, _mm_or_si128(_mm_and_si128(_mm_srli_epi32(cut, 5), _mm_set1_epi32(0x070007)),
                        _mm_and_si128(_mm_srli_epi32(cut, 6), _mm_set1_epi32(0x000300))));
}
#endif

// One row of a quad laid down on the picture.
template <Kernel kKernel, bool kFiveSixFive>
void ApplyRow(uint32_t* below, const uint32_t* source, const uint16_t* keep, int count) {
  // Shared by both loops: with SSE2 a row of 10 does 8 pixels in fours and leaves 2 to the scalar
  // loop, which otherwise does them all. Both must give the same colours, or a sprite's look would
  // change with its clipping.
  int i = 0;
#if defined(VINDREL_SPAN_SSE2)
  // Four pixels at a time: the same sums, in 16-bit lanes. d * keep stays
  // below 65536, and (x + 1 + (x >> 8)) >> 8 is x / 255 for every such x.
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  for (; i + 4 <= count; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + i));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    if constexpr (kKernel == Kernel::Add) {
      // The saturating add is the min(255, ...) of the Add kernel, byte by byte.
      d = _mm_adds_epu8(d, s);
    } else {
      // The low half holds pixels i and i + 1, whose eight keep values start at 4 * i; the high
      // half's start eight further on.
      __m128i low =
          _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 4 * i)));
      __m128i high =
          _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 4 * i + 8)));
      if constexpr (kKernel == Kernel::Blend255) {
        // For 100 * 255 = 25500 this gives (25500 + 1 + 99) >> 8 = 100, where a bare shift by 8
        // would give 99. Keep is at most 255 here, so the largest sum is 65025 + 1 + 254 = 65280
        // and still fits the lane.
        low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
      } else {
        low = _mm_srli_epi16(low, 8);
        high = _mm_srli_epi16(high, 8);
      }
      d = _mm_add_epi8(_mm_packus_epi16(low, high), s);
    }
    if constexpr (kFiveSixFive) d = As565x4(d);
    // Unaligned, since a clipped quad can start at any column.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(below + i), d);
  }
#endif
  for (; i < count; ++i) {
    const uint32_t out = BlendPixel<kKernel>(below[i], source[i], keep ? keep + 4 * i : nullptr);
    below[i] = kFiveSixFive ? As565(out) : out;
  }
}

// Turns the run-time kernel into a template argument once per row, which keeps the choice out of
// the pixel loops.
template <bool kFiveSixFive>
void ApplyRow(Kernel kernel, uint32_t* below, const uint32_t* source, const uint16_t* keep,
              int count) {
  switch (kernel) {
    case Kernel::Add:
      // Null whatever the caller passed: on the row-by-row path the keep buffer is not filled for
      // Add.
      return ApplyRow<Kernel::Add, kFiveSixFive>(below, source, nullptr, count);
    case Kernel::Blend255:
      return ApplyRow<Kernel::Blend255, kFiveSixFive>(below, source, keep, count);
    case Kernel::Blend256:
      return ApplyRow<Kernel::Blend256, kFiveSixFive>(below, source, keep, count);
  }
}

// Checks no bounds: the caller must have clipped x, y and count to the picture.
void ApplyRow(const Picture& picture, Kernel kernel, int x, int y, const uint32_t* source,
              const uint16_t* keep, int count) {
  uint32_t* below = picture.pixels + static_cast<std::size_t>(y) * picture.stride + x;
  if (picture.fiveSixFive) return ApplyRow<true>(kernel, below, source, keep, count);
  ApplyRow<false>(kernel, below, source, keep, count);
}

uint32_t* Row(const Picture& picture, int y) {
  // Stride counts pixels, not bytes, and may be larger than the width.
  return picture.pixels + static_cast<std::size_t>(y) * picture.stride;
}

}  // namespace

// Multiplying between fields makes their order count, so left 8, top 16 normally hashes apart from
// left 16, top 8.
std::size_t SpanKeyHash::operator()(const SpanKey& key) const {
  std::size_t hash = key.tint;
  for (int value :
       {key.left, key.top, key.width, key.height, key.step, static_cast<int>(key.kernel)})
    hash = hash * 1000003u ^ static_cast<std::size_t>(value);
  return hash;
}

bool SpanBlend(Blend blend) { return blend == kAlphaBlend || blend == kAdditive; }

// Corners run clockwise from the top left. On false the quad may be partly filled in and must not
// be drawn.
bool PlanSpanQuad(const Texture& texture, Blend blend, const Vertex (&corners)[4],
                  const Picture& picture, SpanQuad& quad) {
  if (!SpanBlend(blend)) return false;
  const Vertex& topLeft = corners[0];
  const Vertex& topRight = corners[1];
  const Vertex& bottomRight = corners[2];
  const Vertex& bottomLeft = corners[3];
  const uint32_t tint = topLeft.colour;
  for (const Vertex& corner : corners) {
    // The key holds a single tint, so a quad shaded from corner to corner is refused.
    if (corner.colour != tint) return false;
  }
  // Upright, with the texture upright on it.
  if (topRight.y != topLeft.y || bottomRight.x != topRight.x || bottomLeft.y != bottomRight.y ||
      bottomLeft.x != topLeft.x || bottomLeft.u != topLeft.u || bottomRight.u != topRight.u ||
      topRight.v != topLeft.v || bottomLeft.v != bottomRight.v)
    return false;
  int right = 0, bottom = 0, left = 0, top = 0;
  if (!Whole(topLeft.x, quad.x) || !Whole(topLeft.y, quad.y) || !Whole(bottomRight.x, right) ||
      !Whole(bottomRight.y, bottom) || !Whole(topLeft.u * texture.width, left) ||
      !Whole(topLeft.v * texture.height, top))
    return false;
  const int width = right - quad.x;
  const int height = bottom - quad.y;
  // Mirrored quads are refused along with empty ones.
  if (width <= 0 || height <= 0) return false;
  const float farU = topRight.u * texture.width;
  const float farV = bottomRight.v * texture.height;
  int step = 0;
  // From left 32, a quad 16 wide ending at texel 48 is a 1:1 copy. One 8 wide ending at 47.5 is
  // half size, as 47.5 + 0.5 - 32 = 2 * 8. Both axes must agree on the step.
  if (farU - left == width && farV - top == height) {
    step = 1;
  } else if (farU + 0.5f - left == 2 * width && farV + 0.5f - top == 2 * height) {
    step = 2;  // half size, far edges pulled in by half a texel
  } else {
    return false;
  }
  // The drawing code does not check texel positions again, so this is what keeps its reads inside
  // the texture.
  if (left < 0 || top < 0 || left + step * width > texture.width ||
      top + step * height > texture.height)
    return false;
  const bool crossesEdge =
      quad.x < 0 || quad.y < 0 || right > picture.width || bottom > picture.height;
  // The kernel is part of the key, so an untinted half-size alpha quad gets a second kept sprite
  // once it crosses the picture's edge.
  const Kernel kernel = ChooseKernel(blend == kAdditive, tint, step == 1 || crossesEdge);
  quad.key = SpanKey{left, top, width, height, step, tint, kernel};
  return true;
}

// The quad must have been planned against this same texture.
void DrawSpanQuad(Picture& picture, Texture& texture, const SpanQuad& quad) {
  const SpanKey& key = quad.key;
  const int x0 = std::max(quad.x, 0);
  const int x1 = std::min(quad.x + key.width, picture.width);
  const int y0 = std::max(quad.y, 0);
  const int y1 = std::min(quad.y + key.height, picture.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Columns cut off on the left: a quad 16 wide at x = -5 starts at its column 5 and draws 11.
  const int i0 = x0 - quad.x;
  const int count = x1 - x0;
  const bool blends = key.kernel != Kernel::Add;
  // Measured on the full quad, so a sprite does not change path as it slides over an edge.
  if (static_cast<std::size_t>(key.width) * key.height <= kKeptSpriteLimit) {
    const SpanSprite& sprite = KeptSprite(texture, key);
    for (int y = y0; y < y1; ++y) {
      const std::size_t at = static_cast<std::size_t>(y - quad.y) * key.width + i0;
      ApplyRow(picture, key.kernel, x0, y, sprite.source.data() + at,
               blends ? sprite.keep.data() + at * 4 : nullptr, count);
    }
    return;
  }
  // Blend256 already implies a white, opaque tint, and a texel of alpha 255 then prepares to
  // itself with nothing kept, so a copy equals the blend.
  if (key.kernel == Kernel::Blend256 && texture.opaqueTexels) {
    // Opaque texels under a tint that changes nothing simply replace the
    // pixels: the title picture, every frame on the title screen.
    for (int y = y0; y < y1; ++y) {
      const uint32_t* texels =
          texture.Texels() +
          static_cast<std::size_t>(key.top + key.step * (y - quad.y)) * texture.width + key.left +
          key.step * i0;
      uint32_t* row = Row(picture, y) + x0;
      for (int i = 0; i < count; ++i)
        row[i] = picture.fiveSixFive ? As565(texels[key.step * i]) : texels[key.step * i];
    }
    return;
  }
  // The buffers belong to the picture, so their memory is reused from one quad to the next. They
  // hold only the visible columns, from index 0.
  std::vector<uint32_t>& source = picture.row.source;
  std::vector<uint16_t>& keep = picture.row.keep;
  source.resize(static_cast<std::size_t>(count));
  keep.resize(static_cast<std::size_t>(count) * 4);
  for (int y = y0; y < y1; ++y) {
    PrepareRow(texture, key, y - quad.y, i0, i0 + count, source.data(),
               blends ? keep.data() : nullptr);
    ApplyRow(picture, key.kernel, x0, y, source.data(), keep.data(), count);
  }
}

void FillPicture(const Picture& picture, uint32_t colour) {
  // Dropping the top byte lets opaque black, 0xFF000000, reach the memset below.
  const uint32_t fill = picture.fiveSixFive ? As565(colour) : colour & 0xFFFFFFu;
  const auto width = static_cast<std::size_t>(picture.width);
  // Every screen clears to black each frame: the C library's clear of whole
  // rows takes less of the frame than a loop that stores pixel by pixel.
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = Row(picture, y);
    if (fill == 0) {
      std::memset(row, 0, width * sizeof *row);
    } else {
      std::fill_n(row, width, fill);
    }
  }
}

// x1 and y1 are exclusive, and an empty or inverted rectangle does nothing. Cutting a pixel twice
// changes nothing, so rectangles may overlap.
void CutTo565(const Picture& picture, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, picture.width);
  y1 = std::min(y1, picture.height);
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = Row(picture, y);
    for (int x = x0; x < x1; ++x) row[x] = As565(row[x]);
  }
}

// Points outside the picture are dropped here, so callers need not clip. A blend other than
// kAdditive is drawn by alpha: colour 255 at alpha 128 over 100 gives 128 + 49 = 177.
void BlendPoint(const Picture& picture, int x, int y, uint32_t colour, Blend blend) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  uint32_t& below = Row(picture, y)[x];
  const bool additive = blend == kAdditive;
  const unsigned a = Channel(colour, 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= PointChannel(additive, Channel(colour, shift), a, Channel(below, shift)) << shift;
  below = picture.fiveSixFive ? As565(out) : out;
}

}  // namespace render
