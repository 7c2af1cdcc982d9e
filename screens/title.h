#pragma once

namespace title {
// entered: the title has run its first frame since it was last left.
// waitRelease: button 1 is still held from an earlier screen.
// button2Held: button 2 was held in the last frame (or on entering the title),
// so that only a new press plays the record's replay.
extern bool entered, waitRelease, button2Held;
// All three as at program start.
void Reset();
}  // namespace title

// Our own credit line, drawn under the title in the small font.
constexpr const char* kTitleCreditText = "A GAME BY THE VINDREL TEAM - PRESS BUTTON 1";
// Beside it on the bottom line: the ways to the settings screen.
constexpr const char* kTitleSettingsText = "TAB/F1/PAD Y: SETTINGS";

void UpdateTitle();
void DrawTitle();
