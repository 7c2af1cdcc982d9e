#pragma once
#include <cstdint>

// Display settings from config.ini, handed by value to the graphics object.
struct GraphicsConfig {
  int32_t FullScreen = 0;
  int32_t Width = 640;
  int32_t Height = 480;
  int32_t BIT = 0;
  int32_t savedRefreshRate = 0;
  int32_t VSYNC_WAIT = 1;
  int32_t DRAWLEVEL = 0;
  int32_t HARD_TL = 0;
  int32_t FOG = 1;
  int32_t D3DX_SPRITE = 0;
  // Beyond the original settings: the window is WindowScale times the picture
  // (0: the largest multiple that fits the desktop); IntegerScale nonzero
  // keeps full screen to whole multiples.
  int32_t WindowScale = 1;
  int32_t IntegerScale = 0;

  bool operator==(const GraphicsConfig&) const = default;
};
