#pragma once
#include <cstdint>

namespace title {
// entered: the title has run its first frame since it was last left.
// waitRelease: button 1 is still held from an earlier screen.
// button2Held: button 2 was held in the last frame (or on entering the title),
// so that only a new press plays the record's replay.
extern bool entered, waitRelease, button2Held;
// The page came with a shared run's link that holds no run to play: the
// title says so until it is left for a run.
extern bool sharedRunRefused;
// All four as at program start.
void Reset();
}  // namespace title

// Our own credit line, drawn under the title in the small font.
constexpr const char* kTitleCreditText = "A GAME BY THE VINDREL TEAM - PRESS BUTTON 1";
// Beside it on the bottom line: the ways to the settings screen.
constexpr const char* kTitleSettingsText = "TAB/F1/PAD Y: SETTINGS";
// The line on a shared run's link that holds no run, under the record line.
constexpr int kSharedRunLineX = 2;
constexpr int kSharedRunLineY = 439;
constexpr int kSharedRunLineHeight = 16;
constexpr uint32_t kSharedRunLineColour = 0xFFFFA040;

void UpdateTitle();
void DrawTitle();
