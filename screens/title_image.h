#pragma once

class CGame;

// The title's picture, loaded as the title is entered and let go when it is
// left for a run or the settings screen; without its file the title shows on
// black.
void LoadTitleImage(CGame& game);
void UnloadTitleImage(CGame& game);
