// [KEYS] on a German layout, as the X server gives it: a letter is named in
// either case and stands for the key that types it, and the guide, which
// cannot draw that letter, names the button's key in words.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/button_keys.h"
#include "app/config.h"
#include "app/platform/events.h"
#include "base/texts.h"
#include "tests/support/stderr_capture.h"

namespace {

// What `command` prints, or "" when it fails.
std::string Output(const char* command) {
  std::string out;
  if (FILE* pipe = popen(command, "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) out.clear();
  }
  return out;
}

class GermanLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (DISPLAY is not set)";
    // The layout is the display's, shared by every program on it: put back after.
    const std::string query = Output("setxkbmap -query");
    ASSERT_FALSE(query.empty()) << "setxkbmap -query failed";
    const size_t at = query.find("layout:");
    layout_ = at == std::string::npos ? "us" : query.substr(at + 7, query.find('\n', at) - at - 7);
    layout_.erase(0, layout_.find_first_not_of(' '));
    ASSERT_EQ(std::system("setxkbmap de"), 0);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A video system already up learns the new layout from the server's events.
    for (int i = 0; i < 500 && SDL_GetKeyFromScancode(SDL_SCANCODE_APOSTROPHE) != 0xE4; ++i) {
      SDL_PumpEvents();
      SDL_Delay(10);
    }
  }
  void TearDown() override {
    platform::ResetButtonKeys();
    ResetGuideKeys();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!layout_.empty()) {
      EXPECT_EQ(std::system(("setxkbmap '" + layout_ + "'").c_str()), 0);
    }
  }

  std::string layout_;
};

// What the game makes of the key at `position` going down.
Key Pressed(SDL_Scancode position) {
  SDL_Event native{};
  native.key.type = SDL_KEYDOWN;
  native.key.state = SDL_PRESSED;
  native.key.keysym.scancode = position;
  native.key.keysym.sym = SDL_GetKeyFromScancode(position);
  SDL_PushEvent(&native);
  platform::Event event, last;
  while (platform::PollEvent(event)) last = event;
  return last.key;
}

TEST_F(GermanLayout, ALetterOfTheLayoutIsNamedInEitherCase) {
  // The key right of Ö types ä; "Ä" is the name on its cap.
  ASSERT_EQ(SDL_GetKeyFromScancode(SDL_SCANCODE_APOSTROPHE), 0xE4);
  const struct {
    const char* name;
    std::string said;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"Ä", "", "Turn: button 1 (pad), the key of button 1 (keyboard)",
       "回転　　：[１]ボタン(PAD)  [ボタン１のキー](keyboard)"},
      {"ä", "", "Turn: button 1 (pad), the key of button 1 (keyboard)",
       "回転　　：[１]ボタン(PAD)  [ボタン１のキー](keyboard)"},
      {"\xF0\x9F\x98\x80",
       "vindrel: config.ini [KEYS] Button1=\xF0\x9F\x98\x80: SDL knows no key of that name; "
       "Button1 keeps the key Z\n",
       "Turn: button 1 (pad), Z (keyboard)", "回転　　：[１]ボタン(PAD)  [Ｚ](keyboard)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config config;
    config.Button1 = c.name;
    EXPECT_EQ(StderrOf([&] { NameButtonKeys(config); }), c.said);
    EXPECT_STREQ(Say(Text::GuideTurn, English), c.english);
    EXPECT_STREQ(Say(Text::GuideTurn, Japanese), c.japanese);
    const bool named = c.said.empty();
    EXPECT_EQ(Pressed(SDL_SCANCODE_APOSTROPHE), named ? Key::Z : Key::Count);
    // Z is the key labelled Z, beside T on this layout.
    EXPECT_EQ(Pressed(SDL_SCANCODE_Y), named ? Key::Count : Key::Z);
  }
}

}  // namespace
