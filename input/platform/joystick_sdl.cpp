#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/platform/program_folder.h"
#include "input/platform/joystick.h"
#include "input/platform/pad_mappings.h"

namespace platform {
namespace {

// Half way out: a stick at rest, or drifting, moves nothing.
constexpr Sint16 kStickFar = 16384;

// The pads through SDL's game-controller interface, over the raw joystick for
// a device SDL has no mapping for. Devices are matched against SDL's list
// every sample, so a pad plugged in at any time is opened on the next frame
// and an unplugged one is dropped, with whatever it held.
class SdlPads final : public Joystick {
 public:
  SdlPads() {
    // Without it SDL drops a pad's presses while another program has the
    // focus, and the pad buttons count then too. SDL reads it when the
    // joystick subsystem starts.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would read the file SDL_GAMECONTROLLERCONFIG_FILE names whole, from
    // a FIFO or a device too, and in time that grows with the square of its
    // length: it is read here instead, as the file beside the program is.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    // Starting the subsystem still reads SDL_GAMECONTROLLERCONFIG, whose lines
    // win over both files' for the same pad.
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemUp_) return;
    // The file beside the program comes last, so its line for a pad wins.
    if (const char* named = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE"); named && *named)
      mappings_.AddFile(named);
    mappings_.AddFile(ProgramFolder() + kPadMappingsName);
  }

  ~SdlPads() override {
    for (const Pad& pad : pads_) Close(pad);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  bool Sample(PadButtons& held) override {
    held = PadButtons{};
    if (!subsystemUp_) return false;
    SDL_GameControllerUpdate();
    DropUnplugged();
    OpenNewPads();
    for (const Pad& pad : pads_) AddHeld(pad, held);
    return !pads_.empty();
  }

 private:
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;  // null: a joystick SDL has no mapping for
    SDL_Joystick* joystick;
  };

  // SDL gets the lines for a pad just before it is asked whether it knows it.
  void HandMappingsFor(int device) const {
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    for (const std::string& line : mappings_.LinesFor(guid))
      SDL_GameControllerAddMapping(line.c_str());
  }

  static void Close(const Pad& pad) {
    if (pad.controller) {
      SDL_GameControllerClose(pad.controller);
    } else {
      SDL_JoystickClose(pad.joystick);
    }
  }

  static void AddHeld(const Pad& pad, PadButtons& held) {
    if (pad.controller) {
      auto down = [&](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(pad.controller, b) != 0;
      };
      held.button1 |= down(SDL_CONTROLLER_BUTTON_A);
      held.button2 |= down(SDL_CONTROLLER_BUTTON_B);
      held.start |= down(SDL_CONTROLLER_BUTTON_START);
      held.back |= down(SDL_CONTROLLER_BUTTON_BACK);
      held.y |= down(SDL_CONTROLLER_BUTTON_Y);
      const auto axis = [&](SDL_GameControllerAxis a) {
        return SDL_GameControllerGetAxis(pad.controller, a);
      };
      held.up |=
          down(SDL_CONTROLLER_BUTTON_DPAD_UP) || axis(SDL_CONTROLLER_AXIS_LEFTY) < -kStickFar;
      held.down |=
          down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || axis(SDL_CONTROLLER_AXIS_LEFTY) > kStickFar;
      held.left |=
          down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || axis(SDL_CONTROLLER_AXIS_LEFTX) < -kStickFar;
      held.right |=
          down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || axis(SDL_CONTROLLER_AXIS_LEFTX) > kStickFar;
    } else {
      held.button1 |= SDL_JoystickGetButton(pad.joystick, 0) != 0;
      held.button2 |= SDL_JoystickGetButton(pad.joystick, 1) != 0;
      // A pad without a mapping has its D-pad as the first hat, if any.
      const Uint8 hat = SDL_JoystickNumHats(pad.joystick) > 0 ? SDL_JoystickGetHat(pad.joystick, 0)
                                                              : SDL_HAT_CENTERED;
      held.up |= (hat & SDL_HAT_UP) != 0;
      held.down |= (hat & SDL_HAT_DOWN) != 0;
      held.left |= (hat & SDL_HAT_LEFT) != 0;
      held.right |= (hat & SDL_HAT_RIGHT) != 0;
    }
  }

  void DropUnplugged() {
    std::erase_if(pads_, [](const Pad& pad) {
      if (SDL_JoystickGetAttached(pad.joystick)) return false;
      Close(pad);
      return true;
    });
  }

  bool IsOpen(SDL_JoystickID id) const {
    for (const Pad& pad : pads_) {
      if (pad.id == id) return true;
    }
    return false;
  }

  // A device that fails to open is tried again on the next sample.
  void OpenNewPads() {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
      if (id < 0 || IsOpen(id)) continue;
      Pad pad{id, nullptr, nullptr};
      HandMappingsFor(i);
      if (SDL_IsGameController(i)) {
        pad.controller = SDL_GameControllerOpen(i);
        if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
      } else {
        pad.joystick = SDL_JoystickOpen(i);
      }
      if (pad.joystick) pads_.push_back(pad);
    }
  }

  bool subsystemUp_ = false;
  // Where the SDL ecosystem keeps its mappings: a player drops the
  // community's file in, or adds a line for a pad of their own.
  PadMappings mappings_;
  std::vector<Pad> pads_;
};

}  // namespace

std::unique_ptr<Joystick> CreateSystemJoystick() { return std::make_unique<SdlPads>(); }

}  // namespace platform
