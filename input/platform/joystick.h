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
};

// Every pad of the system, plugged in before or after the start.
class Joystick {
 public:
  virtual ~Joystick() = default;
  // False, with nothing held, while no pad is connected.
  virtual bool Sample(PadButtons& held) = 0;
};

// Reads gamecontrollerdb.txt from the program's folder when it starts.
std::unique_ptr<Joystick> CreateSystemJoystick();

constexpr const char kPadMappingsName[] = "gamecontrollerdb.txt";
// The SDL community's whole file is under 1 MiB.
constexpr size_t kPadMappingsLimit = 16u << 20;

// Hands SDL the mapping lines of the file at `path`, for every pad opened from
// then on: lines that are no mapping, or one for another system, are passed
// over, and only the first kPadMappingsLimit bytes count, up to their last
// whole line. How many mappings SDL took; a file that cannot be read gives 0.
int AddPadMappings(const std::string& path);

}  // namespace platform
