#pragma once

namespace logo {
// Logo updates run so far, and the logo's downward speed in pixels per frame.
// The game never resets them: the logo is shown once per start of the program.
extern int logoFrames;
extern double logoSpeed;
// Both as at program start, for a process that plays the game again.
void Reset();
}  // namespace logo

// titleImageSettled: whether the title's picture is where the title opens it,
// or is known not to come; until then the logo holds at its end.
void UpdateLogo(bool titleImageSettled);
void DrawLogo();
