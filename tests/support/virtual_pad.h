#pragma once
#include <string>

struct _SDL_Joystick;

// A pad plugged in through SDL's virtual joystick driver, unplugged when the
// object goes. Raw buttons are numbered from 0.
class VirtualPad {
 public:
  // `mapping`: SDL's game-controller buttons on the raw ones, as in a line of
  // gamecontrollerdb.txt ("a:b3,b:b2,back:b0,start:b1"); empty: a joystick SDL
  // has no mapping for. Each name gives a pad of its own make.
  VirtualPad(const char* name, const std::string& mapping, int buttons = 4);
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Takes effect at the next sample of the pads.
  void Set(int button, bool down);
  void Unplug();
  // The pad's GUID, as mapping lines name it.
  std::string Guid() const;

 private:
  _SDL_Joystick* joystick_ = nullptr;
};
