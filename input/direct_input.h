#pragma once
#include <array>
#include <memory>

#include "input/answer_feed.h"
#include "input/key.h"
#include "input/platform/joystick.h"

// The two logical buttons and the keyboard queries. Keys are tracked from the
// window's key events; the pads are sampled once per frame by Poll.
class CDirectInput {
 public:
  // Without a joystick source, the system's pads are used.
  explicit CDirectInput(std::unique_ptr<platform::Joystick> joystick = nullptr);
  virtual ~CDirectInput();

  CDirectInput(const CDirectInput&) = delete;
  CDirectInput& operator=(const CDirectInput&) = delete;

  int Initialize();
  void Poll();
  void SetWindowActive(bool active);
  // Fed by the message loop (and by scripted tests) for every key event.
  void KeyEvent(Key key, bool down);

  // Held now, or pressed at some moment since the previous query of that key.
  bool KeyDown(Key key);
  bool Button1Pressed();
  bool Button2Pressed();
  // A pad's Start and Back, which the play scene takes as Escape and F9.
  bool StartPressed();
  bool BackPressed();
  // windowActive, as the play scene asks it.
  bool WindowActive();

  // While set, every answer of the queries above passes through it.
  AnswerFeed* feed = nullptr;

  // Any pad connected at the last Poll.
  bool joystickPresent = false;
  bool windowActive = true;
  bool button1Held = false;
  bool button2Held = false;
  bool startHeld = false;
  bool backHeld = false;

 private:
  bool KeyHeldOrPressed(Key key);
  bool Fed(Query query, bool live) { return feed ? feed->Answer(query, live) : live; }

  struct KeyState {
    bool held = false;
    bool pressedSinceQuery = false;
  };
  std::array<KeyState, static_cast<int>(Key::Count)> keys_{};
  std::unique_ptr<platform::Joystick> joystick_;
};
