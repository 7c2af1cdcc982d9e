#pragma once
// What the field is, for every part of the game that goes by it.

// The field in pixels.
constexpr int kFieldWidth = 640;
constexpr int kFieldHeight = 480;
// Where grey balls rebound on the right and at the bottom: the right wall lets
// a ball's 16-pixel box stand 10 pixels past the field's right edge.
constexpr int kWallRight = 634;
constexpr int kWallBottom = 464;
// The stars are spread over a wider area than the field and drift through it.
constexpr int kStarWidth = 800;
