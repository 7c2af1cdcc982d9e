#include "input/direct_input.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

// windowActive starts true: the window is created and normally gets the focus
// before this object exists, so the first focus notice never reaches it, and a
// keyboard ignored until the player clicks the window would look broken.
CDirectInput::CDirectInput(std::unique_ptr<platform::Joystick> joystick)
    : joystick_(joystick ? std::move(joystick) : platform::CreateSystemJoystick()) {}

CDirectInput::~CDirectInput() = default;

// A pad plugged in later still plays: every Poll looks again.
void CDirectInput::Initialize() {
  platform::PadButtons ignored;
  joystickPresent = joystick_->Sample(ignored);
}

void CDirectInput::Poll() {
  platform::PadButtons held;
  joystickPresent = joystick_->Sample(held);
  button1Held = held.button1;
  button2Held = held.button2;
  backWentDown_ = held.back && !backHeld;
  startHeld = held.start;
  backHeld = held.back;
  if (!startHeld) startSpent_ = false;
  focusLostThisFrame_ = focusLostSincePoll_;
  focusLostSincePoll_ = false;
  const bool pad[] = {held.up,      held.down,    held.left, held.right,
                      held.button1, held.button2, held.y};
  static_assert(std::size(pad) == static_cast<size_t>(PadKey::Count));
  for (size_t i = 0; i < std::size(pad); ++i) {
    padWentDown_[i] = joystickPresent && pad[i] && !padHeld_[i];
    padHeld_[i] = joystickPresent && pad[i];
  }
  for (KeyState& key : keys_) key.pressedAtPoll = std::exchange(key.pressedSincePoll, false);
  for (KeyState& button : touch_)
    button.pressedAtPoll = std::exchange(button.pressedSincePoll, false);
  named_.atPoll = std::exchange(named_.since, false);
  nameAtPoll_ = std::move(nameSincePoll_);
  nameSincePoll_.clear();
  tapped_.atPoll = std::exchange(tapped_.since, false);
  tapAtPoll_[0] = tapSincePoll_[0];
  tapAtPoll_[1] = tapSincePoll_[1];
}

void CDirectInput::SetWindowActive(bool active) { windowActive = active; }

// Auto-repeat sends further downs while a key is held; only the first one is
// a press, or a held key would be reported once more after its release.
void CDirectInput::Press(KeyState& state, bool down) {
  if (down && !state.held) state.pressedSinceQuery = state.pressedSincePoll = true;
  state.held = down;
}

void CDirectInput::KeyEvent(Key key, bool down) {
  if (key < Key::Count) Press(keys_[static_cast<int>(key)], down);
}

void CDirectInput::TouchEvent(TouchButton button, bool down) {
  if (button < TouchButton::Count) Press(touch_[static_cast<int>(button)], down);
}

void CDirectInput::KeyNamed(std::string name) {
  named_.since = true;
  nameSincePoll_ = std::move(name);
}

void CDirectInput::Tapped(int x, int y) {
  tapped_.since = true;
  tapSincePoll_[0] = x;
  tapSincePoll_[1] = y;
}

bool CDirectInput::KeyPressed(Key key) {
  return !Leaked("KeyPressed") && key < Key::Count && keys_[static_cast<int>(key)].pressedAtPoll;
}

bool CDirectInput::PadPressed(PadKey key) {
  return !Leaked("PadPressed") && key < PadKey::Count && padWentDown_[static_cast<int>(key)];
}

bool CDirectInput::TouchPressed(TouchButton button) {
  return !Leaked("TouchPressed") && button < TouchButton::Count &&
         touch_[static_cast<int>(button)].pressedAtPoll;
}

bool CDirectInput::NamedKey(std::string& name) {
  if (Leaked("NamedKey") || !named_.atPoll) return false;
  name = nameAtPoll_;
  return true;
}

bool CDirectInput::Tap(int& x, int& y) {
  if (Leaked("Tap") || !tapped_.atPoll) return false;
  x = tapAtPoll_[0];
  y = tapAtPoll_[1];
  return true;
}

bool CDirectInput::Leaked(const char* query) {
  if (!inPlayFrame_) return false;
  if (leaksAbort_) {
    std::fprintf(stderr,
                 "vindrel: the play rules asked the input for %s: a play frame reads its "
                 "PlayInput only, or replays part from their recordings\n",
                 query);
    std::abort();
  }
  return true;
}

bool CDirectInput::KeyDown(Key key) { return !Leaked("KeyDown") && KeyHeldOrPressed(key); }

bool CDirectInput::HeldOrPressed(KeyState& state, bool spend) {
  const bool answer = state.held || state.pressedSinceQuery;
  if (spend) state.pressedSinceQuery = false;
  return answer;
}

bool CDirectInput::KeyHeldOrPressed(Key key, bool spend) {
  return key < Key::Count && HeldOrPressed(keys_[static_cast<int>(key)], spend);
}

bool CDirectInput::TouchHeldOrPressed(TouchButton button, bool spend) {
  return button < TouchButton::Count && HeldOrPressed(touch_[static_cast<int>(button)], spend);
}

// The second key is asked only when the first answers false, so a tap of the
// second key stays pending until a query reaches it; the on-screen button
// only when neither key answers.
bool CDirectInput::Turn(bool spend) {
  return (windowActive &&
          (KeyHeldOrPressed(Key::Z, spend) || KeyHeldOrPressed(Key::Space, spend))) ||
         TouchHeldOrPressed(TouchButton::Button1, spend) || (joystickPresent && button1Held);
}

bool CDirectInput::Jump(bool spend) {
  return (windowActive &&
          (KeyHeldOrPressed(Key::X, spend) || KeyHeldOrPressed(Key::Return, spend))) ||
         TouchHeldOrPressed(TouchButton::Button2, spend) || (joystickPresent && button2Held);
}

bool CDirectInput::Button1Pressed() {
  if (Leaked("Button1Pressed")) return false;
  if (Turn()) return true;
  if (!joystickPresent || !startHeld) return false;
  startSpent_ = true;
  return true;
}

bool CDirectInput::Button2Pressed() { return !Leaked("Button2Pressed") && Jump(); }

bool CDirectInput::StartPressed() {
  return !Leaked("StartPressed") && joystickPresent && startHeld;
}

bool CDirectInput::BackPressed() {
  return !Leaked("BackPressed") && joystickPresent && backWentDown_;
}

// In play a pad's Start is Escape, which pauses, unless it is still held from
// starting the run; its Back gives up like F9 (the rules keep it from doing so
// while paused). Neither ends the program from play. The on-screen pause is
// asked beside Escape, never after it, so a tap of it is spent in its frame.
PlayInput CDirectInput::ReadPlay() {
  PlayInput in;
  in.giveUp = KeyHeldOrPressed(Key::F9);
  const bool touchPause = TouchHeldOrPressed(TouchButton::Pause);
  in.pause =
      KeyHeldOrPressed(Key::Escape) || touchPause || (joystickPresent && startHeld && !startSpent_);
  in.quit = KeyHeldOrPressed(Key::F4);
  in.windowActive = windowActive;
  in.focusPause = focusLostThisFrame_;
  in.back = joystickPresent && backHeld;
  in.turn = Turn(false);
  in.jump = Jump(false);
  return in;
}

// Nothing changes the keys between the frame's read and this, so the queries
// answer as they did then and spend exactly the taps that the read saw.
void CDirectInput::SpendPlayButtons() {
  Turn();
  Jump();
}

void CDirectInput::BeginPlayFrame(bool replayed) {
  inPlayFrame_ = true;
  leaksAbort_ = replayed || abortOnLeaks_;
}

void CDirectInput::EndPlayFrame() { inPlayFrame_ = false; }
