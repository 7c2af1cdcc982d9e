#pragma once
#include <string>

#include "asset_generator/image.h"

// The program's icon: the figure at the head of its trail of dots, with a green
// ball, on a dark rounded tile; the balls are the game's own, shaded by
// BallShade. The same picture at any size in pixels, and as SVG for the
// scalable icon.
Image MakeIconImage(int size);
std::string MakeIconSvg();

// The sizes of the icon theme's fixed-size icons.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// The size of the window's own icon (data/icon.dds), which the desktop scales
// down for its task bar.
constexpr int kWindowIconSize = 64;
