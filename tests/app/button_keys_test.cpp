// [KEYS] as the player meets it: a name that gives no key of the keyboard
// layout is said on stderr and leaves the button its key, and the guide names
// the keys the buttons have. On SDL's dummy video driver the layout is SDL's
// own US one.
#include "app/button_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/config.h"
#include "app/platform/events.h"
#include "base/texts.h"
#include "tests/support/stderr_capture.h"

namespace {

class ButtonKeyNames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override {
    platform::ResetButtonKeys();
    ResetGuideKeys();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(ButtonKeyNames, ANameNoKeyOfTheLayoutGivesIsSaidAndTheButtonKeepsItsKey) {
  const std::string unknown = ": SDL knows no key of that name; Button1 keeps the key Z\n";
  const std::string reserved = ": the game keeps that key for itself; Button1 keeps the key Z\n";
  const struct {
    const char* what;
    std::string name;
    std::string said;   // on stderr, after "vindrel: config.ini [KEYS] Button1="
    std::string guide;  // the English guide's line for turning
  } cases[] = {
      {"a letter, in either case", "q", "", "Turn: button 1 (pad), Q (keyboard)"},
      {"a named key, in any case", "left SHIFT", "", "Turn: button 1 (pad), Left Shift (keyboard)"},
      {"Left Alt: with Return it is the full-screen toggle", "Left Alt", reserved,
       "Turn: button 1 (pad), Z (keyboard)"},
      {"Right Alt", "right alt", reserved, "Turn: button 1 (pad), Z (keyboard)"},
      {"a letter no key of the layout types", "ä", unknown, "Turn: button 1 (pad), Z (keyboard)"},
      {"its capital", "Ä", unknown, "Turn: button 1 (pad), Z (keyboard)"},
      {"an emoji", "\xF0\x9F\x98\x80", unknown, "Turn: button 1 (pad), Z (keyboard)"},
      {"a control byte", "\x01", unknown, "Turn: button 1 (pad), Z (keyboard)"},
      {"a control byte that is Backspace's symbol", "\x08", unknown,
       "Turn: button 1 (pad), Z (keyboard)"},
      {"a byte of Latin-1, no UTF-8", "\xC4", unknown, "Turn: button 1 (pad), Z (keyboard)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Config config;
    config.Button1 = c.name;
    const std::string said = StderrOf([&] { NameButtonKeys(config); });
    EXPECT_EQ(said, c.said.empty() ? "" : "vindrel: config.ini [KEYS] Button1=" + c.name + c.said);
    EXPECT_EQ(Say(Text::GuideTurn, English), c.guide);
  }
}

}  // namespace
