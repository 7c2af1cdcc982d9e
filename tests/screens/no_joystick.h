#pragma once
#include "input/platform/joystick.h"

// Keyboard-only input for scripted tests: no pad is ever there.
class NoJoystick : public platform::Joystick {
 public:
  bool Sample(platform::PadButtons&) override { return false; }
};
