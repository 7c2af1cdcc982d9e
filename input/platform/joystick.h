#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// Joystick 0 of the system. Buttons are numbered from 1; button n is bit n-1.
class Joystick {
 public:
  virtual ~Joystick() = default;
  virtual bool QueryCaps() = 0;
  virtual bool QueryButtons(uint32_t& mask) = 0;
};

std::unique_ptr<Joystick> CreateSystemJoystick();

}  // namespace platform
