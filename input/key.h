#pragma once

// The keyboard keys the game asks about.
enum class Key { Z, Space, X, Return, Escape, F4, F9, Count };
