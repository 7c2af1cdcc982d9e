#pragma once

// The keyboard keys the game asks about.
// Tab, F1 and the arrows belong to the settings screen and its way in.
enum class Key { Z, Space, X, Return, Escape, F4, F9, Tab, F1, Up, Down, Left, Right, Count };
