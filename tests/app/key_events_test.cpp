// The window's key events as the game gets them: keys go by the symbol the
// keyboard layout gives them, not by where they sit.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/platform/window.h"

namespace {

struct KeyCase {
  const char* name;
  SDL_Scancode position;
  SDL_Keycode symbol;
  Key key;
};

const KeyCase kKeys[] = {
    {"German layout: the key labelled Z sits where Y is", SDL_SCANCODE_Y, SDLK_z, Key::Z},
    {"German layout: the key where Z is says Y", SDL_SCANCODE_Z, SDLK_y, Key::Count},
    {"French layout: the key labelled Z sits where W is", SDL_SCANCODE_W, SDLK_z, Key::Z},
    {"French layout: the key where X is stays X", SDL_SCANCODE_X, SDLK_x, Key::X},
    {"a layout that puts X elsewhere", SDL_SCANCODE_B, SDLK_x, Key::X},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, Key::Space},
    {"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Return},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Return},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
    {"F4", SDL_SCANCODE_F4, SDLK_F4, Key::F4},
    {"F9", SDL_SCANCODE_F9, SDLK_F9, Key::F9},
    {"a key the game ignores", SDL_SCANCODE_A, SDLK_a, Key::Count},
};

class KeyEvents : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // What the game's event source makes of one key event.
  static platform::Event Feed(Uint32 type, const KeyCase& k, bool repeat = false) {
    SDL_Event native{};
    native.key.type = type;
    native.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    native.key.repeat = repeat ? 1 : 0;
    native.key.keysym.scancode = k.position;
    native.key.keysym.sym = k.symbol;
    EXPECT_EQ(SDL_PushEvent(&native), 1) << SDL_GetError();
    // The poll cycle runs to its end, so the next event starts a fresh one.
    platform::Event event, last;
    while (platform::PollEvent(event)) last = event;
    return last;
  }
};

TEST_F(KeyEvents, KeysGoByTheirSymbolOnAnyLayout) {
  for (const KeyCase& k : kKeys) {
    SCOPED_TRACE(k.name);
    const platform::Event down = Feed(SDL_KEYDOWN, k);
    EXPECT_EQ(down.kind, platform::EventKind::KeyDown);
    EXPECT_EQ(down.key, k.key);
    const platform::Event up = Feed(SDL_KEYUP, k);
    EXPECT_EQ(up.kind, platform::EventKind::KeyUp);
    EXPECT_EQ(up.key, k.key);
  }
}

TEST_F(KeyEvents, AutoRepeatIsNoKeyEvent) {
  const platform::Event repeat = Feed(SDL_KEYDOWN, kKeys[0], true);
  EXPECT_EQ(repeat.kind, platform::EventKind::Other);
}

}  // namespace
