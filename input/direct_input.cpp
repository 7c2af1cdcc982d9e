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
  if (key >= Key::Count) return false;
  KeyState& state = keys_[static_cast<int>(key)];
  const bool answer = state.held || state.pressedSinceQuery;
  state.pressedSinceQuery = false;
  return answer;
}

// The second key is asked only when the first answers false, so a tap of the
// second key stays pending until a query reaches it.
bool CDirectInput::Button1Pressed() {
  if (windowActive && (KeyDown(Key::Z) || KeyDown(Key::Space))) return true;
  return joystickPresent && button1Held;
}

bool CDirectInput::Button2Pressed() {
  if (windowActive && (KeyDown(Key::X) || KeyDown(Key::Return))) return true;
  return joystickPresent && button2Held;
}

bool CDirectInput::StartPressed() const { return joystickPresent && startHeld; }

bool CDirectInput::BackPressed() const { return joystickPresent && backHeld; }
