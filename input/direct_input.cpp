#include "input/direct_input.h"

#include <utility>

// windowActive starts true: the window is created and normally gets the focus
// before this object exists, so the first focus notice never reaches it, and a
// keyboard ignored until the player clicks the window would look broken.
CDirectInput::CDirectInput(std::unique_ptr<platform::Joystick> joystick)
    : joystick_(joystick ? std::move(joystick) : platform::CreateSystemJoystick()) {}

CDirectInput::~CDirectInput() = default;

// A pad plugged in later still plays: every Poll looks again.
int CDirectInput::Initialize() {
  platform::PadButtons ignored;
  joystickPresent = joystick_->Sample(ignored);
  return 0;
}

void CDirectInput::Poll() {
  platform::PadButtons held;
  joystickPresent = joystick_->Sample(held);
  button1Held = held.button1;
  button2Held = held.button2;
  startHeld = held.start;
  backHeld = held.back;
}

void CDirectInput::SetWindowActive(bool active) { windowActive = active; }

void CDirectInput::KeyEvent(Key key, bool down) {
  if (key >= Key::Count) return;
  KeyState& state = keys_[static_cast<int>(key)];
  // Auto-repeat sends further downs while the key is held; only the first one
  // is a press, or a held key would be reported once more after its release.
  if (down && !state.held) state.pressedSinceQuery = true;
  state.held = down;
}

bool CDirectInput::KeyDown(Key key) {
  switch (key) {
    case Key::Escape:
      return Fed(Query::Escape, KeyHeldOrPressed(key));
    case Key::F4:
      return Fed(Query::F4, KeyHeldOrPressed(key));
    case Key::F9:
      return Fed(Query::F9, KeyHeldOrPressed(key));
    default:
      return KeyHeldOrPressed(key);
  }
}

bool CDirectInput::KeyHeldOrPressed(Key key) {
  if (key >= Key::Count) return false;
  KeyState& state = keys_[static_cast<int>(key)];
  const bool answer = state.held || state.pressedSinceQuery;
  state.pressedSinceQuery = false;
  return answer;
}

// The second key is asked only when the first answers false, so a tap of the
// second key stays pending until a query reaches it.
bool CDirectInput::Button1Pressed() {
  return Fed(Query::Button1,
             (windowActive && (KeyHeldOrPressed(Key::Z) || KeyHeldOrPressed(Key::Space))) ||
                 (joystickPresent && button1Held));
}

bool CDirectInput::Button2Pressed() {
  return Fed(Query::Button2,
             (windowActive && (KeyHeldOrPressed(Key::X) || KeyHeldOrPressed(Key::Return))) ||
                 (joystickPresent && button2Held));
}

bool CDirectInput::StartPressed() { return Fed(Query::Start, joystickPresent && startHeld); }

bool CDirectInput::BackPressed() { return Fed(Query::Back, joystickPresent && backHeld); }

bool CDirectInput::WindowActive() { return Fed(Query::WindowActive, windowActive); }
