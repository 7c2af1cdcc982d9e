#pragma once
#include "input/platform/joystick.h"

// Keyboard-only input for scripted tests: joystick 0 is never there.
class NoJoystick : public platform::Joystick {
 public:
  bool QueryCaps() override { return false; }
  bool QueryButtons(uint32_t&) override { return false; }
};
