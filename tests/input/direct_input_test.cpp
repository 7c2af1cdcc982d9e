#include "input/direct_input.h"

#include <gtest/gtest.h>

namespace {

// A joystick whose answers the test sets; counts the calls it receives.
struct FakeJoystick : platform::Joystick {
  bool answers = true;
  uint32_t mask = 0;
  int queries = 0;
  bool QueryCaps() override {
    ++queries;
    return answers;
  }
  bool QueryButtons(uint32_t& out) override {
    ++queries;
    if (!answers) return false;
    out = mask;
    return true;
  }
};

struct Input {
  FakeJoystick* joystick;
  CDirectInput input;
  explicit Input(bool joystickAtStart = false)
      : joystick(new FakeJoystick), input(std::unique_ptr<platform::Joystick>(joystick)) {
    joystick->answers = joystickAtStart;
    input.Initialize();
  }
  void Tap(Key key) {
    input.KeyEvent(key, true);
    input.KeyEvent(key, false);
  }
};

TEST(KeyDown, HeldKeyAnswersOnEveryQueryAndTapOnlyOnce) {
  Input in;
  EXPECT_FALSE(in.input.KeyDown(Key::Z));
  in.input.KeyEvent(Key::Z, true);
  EXPECT_TRUE(in.input.KeyDown(Key::Z));
  EXPECT_TRUE(in.input.KeyDown(Key::Z));
  in.input.KeyEvent(Key::Z, false);
  EXPECT_FALSE(in.input.KeyDown(Key::Z));

  in.Tap(Key::X);
  EXPECT_TRUE(in.input.KeyDown(Key::X));
  EXPECT_FALSE(in.input.KeyDown(Key::X));
}

TEST(KeyDown, QueriesOfOneKeyLeaveAnotherKeysTapPending) {
  Input in;
  in.Tap(Key::Escape);
  EXPECT_FALSE(in.input.KeyDown(Key::F4));
  EXPECT_TRUE(in.input.KeyDown(Key::Escape));
}

TEST(KeyDown, AutoRepeatWhileHeldIsNoExtraPress) {
  Input in;
  in.input.KeyEvent(Key::Space, true);
  EXPECT_TRUE(in.input.KeyDown(Key::Space));
  in.input.KeyEvent(Key::Space, true);  // repeat
  in.input.KeyEvent(Key::Space, false);
  EXPECT_FALSE(in.input.KeyDown(Key::Space));
}

TEST(KeyDown, KeyOutsideTheTableIsIgnored) {
  Input in;
  in.input.KeyEvent(Key::Count, true);
  EXPECT_FALSE(in.input.KeyDown(Key::Count));
}

// Both buttons follow one rule with their own keys and joystick bit.
struct ButtonCase {
  const char* name;
  Key first, second;
  uint32_t joystickBit;
  bool (CDirectInput::*pressed)();
};
const ButtonCase kButtons[] = {
    {"Button1", Key::Z, Key::Space, 1u, &CDirectInput::Button1Pressed},
    {"Button2", Key::X, Key::Return, 2u, &CDirectInput::Button2Pressed},
};

TEST(Buttons, SecondKeyIsNotAskedWhileFirstIsHeld) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.name);
    Input in;
    auto pressed = [&] { return (in.input.*b.pressed)(); };
    in.input.KeyEvent(b.first, true);
    in.Tap(b.second);
    EXPECT_TRUE(pressed());
    EXPECT_TRUE(pressed());
    in.input.KeyEvent(b.first, false);
    // The first query after the release reaches the second key's old tap.
    EXPECT_TRUE(pressed());
    EXPECT_FALSE(pressed());
  }
}

TEST(Buttons, EitherKeyAloneCountsOnce) {
  for (const ButtonCase& b : kButtons) {
    for (Key key : {b.first, b.second}) {
      SCOPED_TRACE(b.name);
      Input in;
      in.Tap(key);
      EXPECT_TRUE((in.input.*b.pressed)());
      EXPECT_FALSE((in.input.*b.pressed)());
    }
  }
}

TEST(Buttons, KeysIgnoredWhileInactiveJoystickStillCounts) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.name);
    Input in(true);
    EXPECT_TRUE(in.input.windowActive);  // before any focus notice
    in.input.SetWindowActive(false);
    in.input.KeyEvent(b.first, true);
    in.input.KeyEvent(b.second, true);
    EXPECT_FALSE((in.input.*b.pressed)());

    in.joystick->mask = b.joystickBit;
    in.input.Poll();
    EXPECT_TRUE((in.input.*b.pressed)());

    // Back in focus, the keys held all along answer (they were never asked).
    in.joystick->mask = 0;
    in.input.Poll();
    in.input.SetWindowActive(true);
    EXPECT_TRUE((in.input.*b.pressed)());
  }
}

TEST(Joystick, ButtonsComeFromTheFrameSample) {
  Input in(true);
  ASSERT_TRUE(in.input.joystickPresent);
  in.joystick->mask = 0b11;
  EXPECT_FALSE(in.input.Button1Pressed());  // not sampled yet
  in.input.Poll();
  EXPECT_TRUE(in.input.Button1Pressed());
  EXPECT_TRUE(in.input.Button2Pressed());
  in.joystick->mask = 0b10;
  EXPECT_TRUE(in.input.Button1Pressed());  // still this frame's sample
  in.input.Poll();
  EXPECT_FALSE(in.input.Button1Pressed());
  EXPECT_TRUE(in.input.Button2Pressed());
}

TEST(Joystick, FrameWithoutAnswerHasNoButtonsNextFrameTriesAgain) {
  Input in(true);
  in.joystick->mask = 0b11;
  in.input.Poll();
  in.joystick->answers = false;
  in.input.Poll();
  EXPECT_FALSE(in.input.Button1Pressed());
  EXPECT_FALSE(in.input.Button2Pressed());
  in.joystick->answers = true;
  in.input.Poll();
  EXPECT_TRUE(in.input.Button1Pressed());
}

TEST(Joystick, MissingAtStartStaysIgnored) {
  Input in(false);
  EXPECT_FALSE(in.input.joystickPresent);
  in.joystick->answers = true;
  in.joystick->mask = 0b11;
  const int queriesBefore = in.joystick->queries;
  in.input.Poll();
  EXPECT_EQ(in.joystick->queries, queriesBefore);
  EXPECT_FALSE(in.input.Button1Pressed());
  EXPECT_FALSE(in.input.Button2Pressed());
}

TEST(Joystick, SystemJoystickAnswersWithoutFailing) {
  // With or without a device attached, SDL's joystick source starts and
  // samples; with none, no button is ever held.
  CDirectInput input;
  EXPECT_EQ(input.Initialize(), 0);
  input.Poll();
  if (!input.joystickPresent) {
    EXPECT_FALSE(input.button1Held);
    EXPECT_FALSE(input.button2Held);
  }
}

}  // namespace
