/*
 * Paints the name, a rule and a subtitle onto an opaque black picture. Text masks made beforehand
 * supply the coverage; a single pass then builds each pixel from back to front, with glow and rule
 * as added light, and outline, letters and subtitle blended over them in that order.
 */
#include "asset_generator/logo_image.h"

#include <algorithm>
#include <cmath>

#include "asset_generator/text_mask.h"

namespace {
constexpr int kWidth = 640, kHeight = 80;
constexpr int kNameScale = 3, kNameTop = 8;
constexpr int kRuleY = 57;
constexpr int kSubtitleTop = 62;
}  // namespace

Image MakeLogoImage() {
  Image image(kWidth, kHeight, {0, 0, 0, 1});
  const int nameWidth = TextMask::TextWidth(kMakerName, kNameScale);
  const int nameLeft = (kWidth - nameWidth) / 2;

  TextMask name(kWidth, kHeight);
  name.AddText(nameLeft, kNameTop, kMakerName, kNameScale);
  TextMask subtitle(kWidth, kHeight);
  subtitle.AddText((kWidth - TextMask::TextWidth("presents", 1)) / 2, kSubtitleTop, "presents", 1);
  const TextMask outline = name.Grown(2);
  const TextMask glow = name.Grown(3).Blurred(4, 3);

  const float nameHeight = 14.0f * kNameScale;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      float g = glow.At(x, y);
      image.AddLight(x, y, 0.08f * g, 0.30f * g, 0.75f * g);
      // A thin rule under the name, fading out towards both ends.
      if (std::abs(y - kRuleY) <= 1) {
        // Left or right of the name this clamps to 0 or 1, where the sine is practically 0, so the
        // rule spans just the name's width.
        float along = std::clamp((x - nameLeft) / static_cast<float>(nameWidth), 0.0f, 1.0f);
        float v = std::sin(along * 3.14159265f) * (y == kRuleY ? 0.9f : 0.25f);
        image.AddLight(x, y, 0.35f * v, 0.75f * v, 1.0f * v);
      }
      image.Blend(x, y, {0.04f, 0.12f, 0.40f, 1}, outline.At(x, y));
      // Letters from white at the top to light blue at the bottom.
      float t = std::clamp((y - kNameTop) / nameHeight, 0.0f, 1.0f);
      // Halfway down, at y = 29, t is 21 / 42 = 0.5, giving red 0.775 and green 0.925.
      image.Blend(x, y, {1.0f - 0.45f * t, 1.0f - 0.15f * t, 1.0f, 1}, name.At(x, y));
      image.Blend(x, y, {0.70f, 0.82f, 0.95f, 1}, subtitle.At(x, y));
    }
  }
  return image;
}
