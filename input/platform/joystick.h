#pragma once
#include <memory>

namespace platform {

// What the connected pads hold at one sample. Each flag is the OR over every
// pad, so any pad plugged in plays.
struct PadButtons {
  bool button1 = false;
  bool button2 = false;
  bool start = false;
  bool back = false;
};

// Every pad of the system, plugged in before or after the start.
class Joystick {
 public:
  virtual ~Joystick() = default;
  // False, with nothing held, while no pad is connected.
  virtual bool Sample(PadButtons& held) = 0;
};

std::unique_ptr<Joystick> CreateSystemJoystick();

}  // namespace platform
