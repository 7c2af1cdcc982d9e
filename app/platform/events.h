#pragma once
#include "input/key.h"

namespace platform {

// What the main window tells the game between frames.
enum class EventKind { Quit, FocusGained, FocusLost, KeyDown, KeyUp, ToggleFullScreen, Other };
struct Event {
  EventKind kind = EventKind::Other;
  Key key = Key::Count;  // for KeyDown and KeyUp; Count for keys the game ignores
};

// Non-blocking: false when no event is waiting.
bool PollEvent(Event& event);

}  // namespace platform
