#pragma once

// Logo updates run so far, and the logo's downward speed in pixels per frame.
// Never reset: the logo is shown once per start of the program.
extern int logoFrames;
extern double logoSpeed;

void UpdateLogo();
void DrawLogo();
