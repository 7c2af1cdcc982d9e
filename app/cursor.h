#pragma once

// The mouse cursor is hidden while the game covers the screen.
void HideCursor(bool hide);
