#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/message_pump.h"

// The window gains or loses the focus, as the window system tells SDL, and
// the message loop's dispatch takes it in.
inline void SendFocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  while (PumpMessage()) {
  }
}
