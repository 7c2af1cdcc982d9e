#pragma once

struct Config;

// Gives the buttons the keys [KEYS] names, says once on stderr each one that
// cannot be had (that button keeps its key), and has the guide name the keys
// the buttons have. Only once the video system is up: which keys there are
// is the keyboard layout's, which SDL learns from the display.
void NameButtonKeys(const Config& config);
// Has the guide, and a page's line under the game, name the keys the buttons
// have now; the page's line in the language the texts are said in.
void NameGuideKeysOfButtons();
