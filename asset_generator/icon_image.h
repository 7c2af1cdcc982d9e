#pragma once
#include <string>

#include "asset_generator/image.h"

// The program's icon: the figure at the head of its trail of dots, with a green
// ball, on a dark rounded tile; the balls are the game's own, shaded by
// BallShade. The same picture at any size in pixels, and as SVG for the
// scalable icon.
Image MakeIconImage(int size);
std::string MakeIconSvg();
// The icon for a system that cuts it to a shape of its own (an installed web
// page's "maskable" icon): the tile's colour to every edge, and the icon
// inside the middle four fifths, which any such shape keeps.
Image MakeMaskableIconImage(int size);

// The sizes of the icon theme's fixed-size icons.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// The sizes of the browser page's icons (vindrel-<size>.png beside the
// others, and vindrel-maskable-<size>.png), which its web app manifest names.
constexpr int kPageIconSizes[] = {192, 512};
// The size of the window's own icon (data/icon.dds), which the desktop scales
// down for its task bar.
constexpr int kWindowIconSize = 64;
