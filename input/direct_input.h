#pragma once
#include <array>
#include <memory>
#include <string>

#include "base/play_input.h"
#include "input/key.h"
#include "input/platform/joystick.h"

// The two logical buttons and the keyboard queries. Keys are tracked from the
// window's key events, and so are a page's on-screen buttons from the page's
// presses; the pads are sampled once per frame by Poll.
class CDirectInput {
 public:
  // Without a joystick source, the system's pads are used.
  explicit CDirectInput(std::unique_ptr<platform::Joystick> joystick = nullptr);
  virtual ~CDirectInput();

  CDirectInput(const CDirectInput&) = delete;
  CDirectInput& operator=(const CDirectInput&) = delete;

  void Initialize();
  void Poll();
  void SetWindowActive(bool active);
  // The window lost the focus: kept for the next frame's Poll, which hands it
  // to that frame's play input, so a run pauses in the frame that follows.
  void NoteFocusLost() { focusLostSincePoll_ = true; }
  // Fed by the message loop (and by scripted tests) for every key event.
  void KeyEvent(Key key, bool down);
  // A page's on-screen buttons, for a touch screen: button 1, button 2 and
  // pause themselves, whatever keys those have. Fed by the page for every
  // press and release; each counts as a key does, without the focus too, as
  // a pad's button does.
  enum class TouchButton { Button1, Button2, Pause, Count };
  void TouchEvent(TouchButton button, bool down);

  // The queries of the screens around play. Held now, or pressed at some
  // moment since the previous query of that key. Outside play a pad's Start
  // is button 1 too, so that a pad alone gets past the logo, the title and
  // the game-over screen.
  bool KeyDown(Key key);
  bool Button1Pressed();
  bool Button2Pressed();
  // A pad's Start, held.
  bool StartPressed();
  // A pad's Back, pressed in this frame: outside play it ends the program as
  // Escape does. A Back held since play (where it gave up the run) is no press.
  bool BackPressed();

  // The settings screen's queries, each about the events before the last
  // Poll alone, so a press made elsewhere (in play, on an earlier screen)
  // never arrives late. A key pressed: held alone is no press.
  bool KeyPressed(Key key);
  enum class PadKey { Up, Down, Left, Right, A, B, Y, Count };
  // A pad's D-pad direction or face button that went down at the last Poll.
  bool PadPressed(PadKey key);
  // An on-screen button pressed before the last Poll.
  bool TouchPressed(TouchButton button);
  // Fed by the message loop: the name of a key pressed, as the keyboard
  // layout names it, and a click or tap on the picture, in its pixels.
  void KeyNamed(std::string name);
  void Tapped(int x, int y);
  // The last key named before the last Poll; false when none was.
  bool NamedKey(std::string& name);
  // The last tap before the last Poll; false when there was none.
  bool Tap(int& x, int& y);

  // A play frame's input, read from the keys, the on-screen buttons and the
  // pads: each key but the buttons' (and the on-screen pause) is asked once
  // in every play frame, so a press is seen in the
  // frame it happens and never lingers into a later one. Turn and jump are
  // only looked at: a paused frame never reaches the figure, and a tap of Z or
  // X since the buttons' last query still counts in the frame that resumes.
  PlayInput ReadPlay();
  // The play frame acted on turn and jump: the queries that read them are
  // made now, which spends their taps.
  void SpendPlayButtons();

  // From BeginPlayFrame to EndPlayFrame the play rules run on the frame's
  // PlayInput alone, and any query above is a leak past it that a replay
  // could not reproduce. Live, a leak is answered false; in a replay
  // (`replayed`) or once AbortOnLeaks is set (scripted games in tests), it
  // ends the program with a message naming the query.
  void BeginPlayFrame(bool replayed);
  void EndPlayFrame();
  void AbortOnLeaks() { abortOnLeaks_ = true; }

  // Any pad connected at the last Poll; whether the window has the focus.
  bool JoystickPresent() const { return joystickPresent; }
  bool WindowActive() const { return windowActive; }

 private:
  struct KeyState;
  // `spend` false looks at the key and leaves its tap pending.
  bool KeyHeldOrPressed(Key key, bool spend = true);
  bool TouchHeldOrPressed(TouchButton button, bool spend = true);
  static bool HeldOrPressed(KeyState& state, bool spend);
  static void Press(KeyState& state, bool down);
  bool Turn(bool spend = true);
  bool Jump(bool spend = true);
  // True when the query is a leak out of a play frame (after aborting where
  // leaks abort).
  bool Leaked(const char* query);

  bool joystickPresent = false;
  bool windowActive = true;
  bool focusLostSincePoll_ = false;
  bool focusLostThisFrame_ = false;
  bool button1Held = false;
  bool button2Held = false;
  bool startHeld = false;
  bool backHeld = false;
  // Back went down between the last two samples.
  bool backWentDown_ = false;
  // Start stood for button 1 outside play and has not been let go since: the
  // run it started does not take it for a pause.
  bool startSpent_ = false;

  struct KeyState {
    bool held = false;
    bool pressedSinceQuery = false;
    bool pressedSincePoll = false;
    bool pressedAtPoll = false;
  };
  std::array<bool, static_cast<int>(PadKey::Count)> padHeld_{};
  std::array<bool, static_cast<int>(PadKey::Count)> padWentDown_{};
  struct Taken {
    bool since = false, atPoll = false;
  };
  Taken named_, tapped_;
  std::string nameSincePoll_, nameAtPoll_;
  int tapSincePoll_[2] = {}, tapAtPoll_[2] = {};
  std::array<KeyState, static_cast<int>(Key::Count)> keys_{};
  std::array<KeyState, static_cast<int>(TouchButton::Count)> touch_{};
  std::unique_ptr<platform::Joystick> joystick_;
  bool inPlayFrame_ = false;
  bool leaksAbort_ = false;  // in this play frame
  bool abortOnLeaks_ = false;
};
