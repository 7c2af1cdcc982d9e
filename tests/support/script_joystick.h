#pragma once
#include "input/platform/joystick.h"

// The pads of a scripted run: none unless a test plugs one in, with the
// buttons the test holds.
class ScriptJoystick : public platform::Joystick {
 public:
  bool Sample(platform::PadButtons& held) override {
    held = present ? buttons : platform::PadButtons{};
    return present;
  }
  bool present = false;
  platform::PadButtons buttons;
};
