// The window's key events as the game gets them: keys go by the symbol the
// keyboard layout gives them, not by where they sit.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/platform/events.h"
#include "base/platform/window.h"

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
  // The video system brings the keyboard layout, which naming keys asks.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // What the game's event source makes of one key event.
  static platform::Event Feed(Uint32 type, const KeyCase& k, bool repeat = false,
                              Uint16 mod = KMOD_NONE) {
    SDL_Event native{};
    native.key.keysym.mod = mod;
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

// [KEYS] names the buttons' keys: the key named stands for the button, the
// default key goes, and a name that cannot be had keeps the default.
TEST_F(KeyEvents, ButtonKeysAreThePlayersChoice) {
  using platform::KeyNaming;
  const KeyCase a{"A", SDL_SCANCODE_A, SDLK_a, Key::Z};
  struct Case {
    const char* name;
    std::string names[platform::kButtonKeyCount];
    KeyNaming how[platform::kButtonKeyCount];
    std::vector<std::pair<SDL_Keycode, Key>> keys;  // what key events become
  };
  const KeyNaming ok = KeyNaming::Named;
  const Case cases[] = {
      {"the defaults",
       {"Z", "Space", "X", "Return"},
       {ok, ok, ok, ok},
       {{SDLK_z, Key::Z},
        {SDLK_SPACE, Key::Space},
        {SDLK_x, Key::X},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_a, Key::Count}}},
      {"others, case not counting",
       {"a", "left shift", "S", "Keypad 5"},
       {ok, ok, ok, ok},
       {{SDLK_a, Key::Z},
        {SDLK_LSHIFT, Key::Space},
        {SDLK_s, Key::X},
        {SDLK_KP_5, Key::Return},
        {SDLK_z, Key::Count},
        {SDLK_SPACE, Key::Count},
        {SDLK_RETURN, Key::Count}}},
      {"swapped",
       {"X", "Space", "Z", "Return"},
       {ok, ok, ok, ok},
       {{SDLK_x, Key::Z}, {SDLK_z, Key::X}}},
      {"unknown, reserved and twice named keep their defaults",
       {"Nonsense", "Escape", "X", "x"},
       {KeyNaming::Unknown, KeyNaming::Reserved, ok, KeyNaming::Taken},
       {{SDLK_z, Key::Z},
        {SDLK_SPACE, Key::Space},
        {SDLK_x, Key::X},
        {SDLK_RETURN, Key::Return},
        {SDLK_ESCAPE, Key::Escape}}},
      {"Alt is the full-screen toggle's",
       {"Left Alt", "Space", "X", "right alt"},
       {KeyNaming::Reserved, ok, ok, KeyNaming::Reserved},
       {{SDLK_z, Key::Z}, {SDLK_RETURN, Key::Return}, {SDLK_LALT, Key::Count}}},
      {"a default another button took is gone",
       {"Space", "", "Return", "F11"},
       {ok, KeyNaming::Unknown, ok, KeyNaming::Reserved},
       {{SDLK_SPACE, Key::Z},
        {SDLK_RETURN, Key::X},
        {SDLK_z, Key::Count},
        {SDLK_x, Key::Count},
        {SDLK_F11, Key::Count},
        {SDLK_UNKNOWN, Key::Count}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::KeyNamed said[platform::kButtonKeyCount];
    platform::NameButtonKeys(c.names, said);
    for (int i = 0; i < platform::kButtonKeyCount; ++i) EXPECT_EQ(said[i].how, c.how[i]) << i;
    for (const auto& [symbol, key] : c.keys) {
      const KeyCase k{"", SDL_GetScancodeFromKey(symbol), symbol, key};
      EXPECT_EQ(Feed(SDL_KEYDOWN, k).key, key) << SDL_GetKeyName(symbol);
      Feed(SDL_KEYUP, k);
    }
  }
  EXPECT_EQ(Feed(SDL_KEYDOWN, a).key, Key::Count);  // still the last case's keys
  platform::ResetButtonKeys();
  EXPECT_EQ(Feed(SDL_KEYDOWN, kKeys[0]).key, Key::Z);
}

TEST_F(KeyEvents, AutoRepeatIsNoKeyEvent) {
  const platform::Event repeat = Feed(SDL_KEYDOWN, kKeys[0], true);
  EXPECT_EQ(repeat.kind, platform::EventKind::Other);
}

// The full-screen toggle takes its key-down only. Its release, and every
// release made while Alt is held, reaches the game: Return pressed alone and
// let go after Alt went down must not stay held.
TEST_F(KeyEvents, TheToggleTakesItsKeyDownAndEveryReleaseReachesTheGame) {
  const KeyCase kReturn{"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Return};
  const KeyCase kEnter{"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Return};
  const KeyCase kF11{"F11", SDL_SCANCODE_F11, SDLK_F11, Key::Count};
  const struct {
    const KeyCase& k;
    Uint16 mod;
  } toggles[] = {
      {kReturn, KMOD_LALT}, {kReturn, KMOD_RALT}, {kEnter, KMOD_LALT}, {kF11, KMOD_NONE}};
  for (const auto& t : toggles) {
    SCOPED_TRACE(std::string(t.k.name) + " with mod " + std::to_string(t.mod));
    EXPECT_EQ(Feed(SDL_KEYDOWN, t.k, false, t.mod).kind, platform::EventKind::ToggleFullScreen);
    const platform::Event up = Feed(SDL_KEYUP, t.k, false, t.mod);
    EXPECT_EQ(up.kind, platform::EventKind::KeyUp);
    EXPECT_EQ(up.key, t.k.key);
  }
  // Return held alone, then Alt, then Return let go: the game sees it go up.
  EXPECT_EQ(Feed(SDL_KEYDOWN, kReturn).kind, platform::EventKind::KeyDown);
  const platform::Event up = Feed(SDL_KEYUP, kReturn, false, KMOD_LALT);
  EXPECT_EQ(up.kind, platform::EventKind::KeyUp);
  EXPECT_EQ(up.key, Key::Return);
}

}  // namespace
