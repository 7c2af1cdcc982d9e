#pragma once
#include <string>

#include "input/key.h"

namespace platform {

// What the main window tells the game between frames.
enum class EventKind { Quit, FocusGained, FocusLost, KeyDown, KeyUp, ToggleFullScreen, Tap, Other };
struct Event {
  EventKind kind = EventKind::Other;
  Key key = Key::Count;  // for KeyDown and KeyUp; Count for keys the game ignores
  std::string name;      // for KeyDown: the key's name by the layout, as [KEYS] names keys
  // For Tap (a mouse button or a finger down): where, as fractions of the
  // window's width and height.
  float across = 0, down = 0;
};

// Non-blocking: false when no event is waiting.
bool PollEvent(Event& event);

// The keys of the two buttons are the player's to choose: Key::Z, Space, X
// and Return stand for button 1, its second key, button 2 and its second key,
// by default the keys of those names.
enum class KeyNaming { Named, Unknown, Reserved, Taken };
struct KeyNamed {
  KeyNaming how = KeyNaming::Named;
  std::string key;  // the key it has now, by SDL's name; empty: none
};
constexpr int kButtonKeyCount = 4;
// Names the four at once, in that order, by SDL's key names ("A", "Left
// Shift", "Keypad 5", "ä"; case does not count, in any script), and says for
// each how it went. Unknown: no key of the current keyboard layout has that
// name (a name SDL does not know, a character no key types, a control
// character); Reserved: the game keeps the key for itself (Escape, F4, F9,
// F11, and Left and Right Alt, which make Return the full-screen toggle);
// Taken: a button key before it has that key already. Those keep their
// default key, unless a named one took it: a default that a named key took is
// dropped. The layout is the display's: only once the video system is up.
void NameButtonKeys(const std::string (&names)[kButtonKeyCount], KeyNamed (&said)[kButtonKeyCount]);
// Every button key back to its default.
void ResetButtonKeys();
// The key a button key has now, by SDL's name; empty: none. `slot` counts as
// the four above.
std::string ButtonKeyName(int slot);
// Whether the key of that name could be the key of `slot`, as NameButtonKeys
// would judge it with the other three kept: Taken when another slot has the
// key (`takenBy` then names it). `key` is then the key's own name.
KeyNaming JudgeButtonKey(int slot, const std::string& name, std::string& key, int& takenBy);
// Gives `slot` the key of that name, which JudgeButtonKey found Named.
void SetButtonKey(int slot, const std::string& name);

}  // namespace platform
