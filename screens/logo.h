#pragma once

extern int logoFrames;
extern double logoSpeed;

void UpdateLogo();
void DrawLogo();
