#include <SDL.h>

#include "input/platform/joystick.h"

namespace platform {
namespace {

// Joystick 0 through SDL's joystick API. The device is opened on the first
// query that finds one and reopened after it was unplugged and comes back.
class SdlJoystick final : public Joystick {
 public:
  SdlJoystick() : subsystemUp_(SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {}

  ~SdlJoystick() override {
    if (device_) SDL_JoystickClose(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  bool QueryCaps() override {
    if (!subsystemUp_) return false;
    if (device_ && SDL_JoystickGetAttached(device_)) return true;
    if (device_) {
      SDL_JoystickClose(device_);
      device_ = nullptr;
    }
    if (SDL_NumJoysticks() > 0) device_ = SDL_JoystickOpen(0);
    return device_ != nullptr;
  }

  bool QueryButtons(uint32_t& mask) override {
    if (!device_) return false;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(device_)) return false;
    mask = 0;
    const int count = SDL_JoystickNumButtons(device_);
    for (int i = 0; i < count && i < 32; ++i) {
      if (SDL_JoystickGetButton(device_, i)) mask |= 1u << i;
    }
    return true;
  }

 private:
  bool subsystemUp_;
  SDL_Joystick* device_ = nullptr;
};

}  // namespace

std::unique_ptr<Joystick> CreateSystemJoystick() { return std::make_unique<SdlJoystick>(); }

}  // namespace platform
