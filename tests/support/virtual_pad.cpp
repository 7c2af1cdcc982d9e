#include "tests/support/virtual_pad.h"

#include <SDL.h>

#include <functional>
#include <stdexcept>

namespace {

int DeviceIndexOf(SDL_JoystickID id) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  }
  return -1;
}

}  // namespace

VirtualPad::VirtualPad(const char* name, const std::string& mapping, int buttons) {
  // Only the joystick subsystem: the game's own start of the game-controller
  // one reads SDL_GAMECONTROLLERCONFIG, which a test may set after plugging.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    throw std::runtime_error(std::string("no joystick subsystem: ") + SDL_GetError());
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // Not a game-controller type: SDL would make up a mapping of its own.
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.nbuttons = static_cast<Uint16>(buttons);
  // SDL finds mappings by make, and ignores the name where it can: the make
  // comes from the name.
  desc.vendor_id = 0x1209;
  desc.product_id = static_cast<Uint16>(std::hash<std::string>{}(name) | 1u);
  desc.name = name;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
  joystick_ = SDL_JoystickOpen(index);
  if (!joystick_)
    throw std::runtime_error(std::string("virtual pad not opened: ") + SDL_GetError());
  if (!mapping.empty()) {
    const std::string line = Guid() + "," + name + "," + mapping + ",platform:Linux,";
    if (SDL_GameControllerAddMapping(line.c_str()) < 0) {
      throw std::runtime_error(std::string("mapping refused: ") + SDL_GetError());
    }
  }
}

VirtualPad::~VirtualPad() {
  Unplug();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::Set(int button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Unplug() {
  if (!joystick_) return;
  const int index = DeviceIndexOf(SDL_JoystickInstanceID(joystick_));
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
}

std::string VirtualPad::Guid() const {
  char text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
  return text;
}
