#pragma once
#include "asset_generator/image.h"

// "data\font.dds": the large 16 x 16 grid (pitch 17 from the top) and the
// small 8 x 8 grid (pitch 9 from y 64), white glyphs with alpha 0 or 255.
constexpr int kFontTextureWidth = 512;
constexpr int kFontTextureHeight = 128;

Image MakeFontImage();
