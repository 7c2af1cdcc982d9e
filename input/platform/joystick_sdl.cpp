#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/platform/files.h"
#include "base/platform/program_folder.h"
#include "input/platform/joystick.h"

namespace platform {
namespace {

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
    // Starting the subsystem also reads SDL_GAMECONTROLLERCONFIG, whose lines
    // win over the file's for the same pad.
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (subsystemUp_) AddMappingsBesideProgram();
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

  // Where the SDL ecosystem keeps its mappings: a player drops the
  // community's file in, or adds a line for a pad of their own.
  static void AddMappingsBesideProgram() { AddPadMappings(ProgramFolder() + kPadMappingsName); }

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
    } else {
      held.button1 |= SDL_JoystickGetButton(pad.joystick, 0) != 0;
      held.button2 |= SDL_JoystickGetButton(pad.joystick, 1) != 0;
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
  std::vector<Pad> pads_;
};

}  // namespace

std::unique_ptr<Joystick> CreateSystemJoystick() { return std::make_unique<SdlPads>(); }

int AddPadMappings(const std::string& path) {
  std::vector<uint8_t> text;
  if (ReadFirstBytes(path.c_str(), kPadMappingsLimit, text) != ReadResult::Read) return 0;
  // A line cut at the limit could still read as a mapping, with buttons lost.
  if (text.size() == kPadMappingsLimit) {
    while (!text.empty() && text.back() != '\n') text.pop_back();
  }
  SDL_RWops* stream = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!stream) return 0;
  const int added = SDL_GameControllerAddMappingsFromRW(stream, 1);
  return added > 0 ? added : 0;
}

}  // namespace platform
