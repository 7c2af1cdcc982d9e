#pragma once

namespace title {
// entered: the title has run its first frame since it was last left.
// waitRelease: button 1 is still held from an earlier screen.
extern bool entered, waitRelease;
}  // namespace title

// Our own credit line, drawn under the title in the small font.
constexpr const char* TitleCreditText = "A GAME BY THE VINDREL TEAM - PRESS BUTTON 1";

void UpdateTitle();
void DrawTitle();
