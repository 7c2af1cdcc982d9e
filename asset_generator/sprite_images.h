#pragma once
#include "asset_generator/image.h"

// "data\chara.dds", 64 x 32: cell (0, 0)-(32, 32) a white shaded ball with
// alpha, which the game tints for every ball, dot and the figure; cell
// (32, 0)-(64, 32) its glow, opaque, light falling to black at the cell's edge
// (it is drawn additively). Both are drawn at half size.
Image MakeCharaImage();
// "data\light.dds", 64 x 64: the flickering halo of green and orange balls,
// opaque and additive like the glow.
Image MakeLightImage();

// "data\mark.dds", 32 x 32 with alpha: a dark cross the size of a ball's
// body, drawn at half size over every orange ball with BallMarks=1, so that
// orange stands apart from green by its shape, whatever colours one sees.
Image MakeMarkImage();

// The body's radius in texels of chara.dds; the glow reaches the cell's edge.
constexpr float kBallRadius = 11.0f;
