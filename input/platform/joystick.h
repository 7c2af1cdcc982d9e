#pragma once
#include <memory>
#include <string>

namespace platform {

// What the connected pads hold at one sample. Each flag is the OR over every
// pad, so any pad plugged in plays.
struct PadButtons {
  bool button1 = false;
  bool button2 = false;
  bool start = false;
  bool back = false;
  // The top face button and the D-pad (or the left stick pushed far): the
  // settings screen's.
  bool y = false;
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
};

// Every pad of the system, plugged in before or after the start.
class Joystick {
 public:
  virtual ~Joystick() = default;
  // False, with nothing held, while no pad is connected.
  virtual bool Sample(PadButtons& held) = 0;
};

// Reads the pad mappings when it starts: the file SDL_GAMECONTROLLERCONFIG_FILE
// names, then gamecontrollerdb.txt in the program's folder, whose line for a
// pad wins; SDL_GAMECONTROLLERCONFIG wins over both.
std::unique_ptr<Joystick> CreateSystemJoystick();

constexpr const char kPadMappingsName[] = "gamecontrollerdb.txt";
// The SDL community's whole file is under 1 MiB.
constexpr size_t kPadMappingsLimit = 16u << 20;

}  // namespace platform
