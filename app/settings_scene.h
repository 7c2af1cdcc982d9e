#pragma once

class CGame;
struct Config;

// The settings screen's values: what config.ini gave at the start, the keys
// the buttons have, and whether the window is among the settings here.
void ShowSettings(const Config& config);
// A frame of the settings screen: what the player changed holds at once and
// is saved in config.ini.
void UpdateSettingsScene(CGame& game);
