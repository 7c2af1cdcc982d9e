/*
 * Feeds scripted key, touch and joystick events to CDirectInput and checks what its queries
 * answer. A key or on-screen press is kept until a query takes it, so a tap that ends before
 * anyone asks still counts once, whereas pad buttons come from the sample made by the last Poll.
 * Menu-style queries ask for one key or button at a time, while ReadPlay gathers a whole play
 * frame and SpendPlayButtons then uses up its taps. Between BeginPlayFrame and EndPlayFrame the
 * single queries are closed.
 */
#include "input/direct_input.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/script_joystick.h"

namespace {

struct Input {
  // Borrowed: the unique_ptr given to input owns the object, so this pointer is good only while
  // input lives. It has to be declared before input, because members are initialised in that order
  // and input's initialiser reads it.
  ScriptJoystick* joystick;
  CDirectInput input;
  explicit Input(bool joystickAtStart = false)
      : joystick(new ScriptJoystick), input(std::unique_ptr<platform::Joystick>(joystick)) {
    // Set ahead of Initialize, so that a pad meant to be there from the start is already present
    // when the input starts up.
    joystick->present = joystickAtStart;
    input.Initialize();
  }
  // Press and release with no query between them, the case in which the press has to outlive the
  // release.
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
  // The press was already answered while the key was down, so the release leaves no tap behind.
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
  // If a repeat were stored as a new press, the query after the release would answer true once
  // more.
  in.input.KeyEvent(Key::Space, true);  // repeat
  in.input.KeyEvent(Key::Space, false);
  EXPECT_FALSE(in.input.KeyDown(Key::Space));
}

TEST(KeyDown, KeyOutsideTheTableIsIgnored) {
  Input in;
  // The play cases further down use Key::Count to mean no key, so both the event and the query
  // have to leave it alone.
  in.input.KeyEvent(Key::Count, true);
  EXPECT_FALSE(in.input.KeyDown(Key::Count));
}

// Both buttons follow one rule with their own keys and joystick bit.
using TouchButton = CDirectInput::TouchButton;

struct ButtonCase {
  const char* name;
  Key first, second;
  // Pointers to members let one loop set the pad button and call the query of either button.
  bool platform::PadButtons::*padButton;
  bool (CDirectInput::*pressed)();
  TouchButton onScreen;
};
const ButtonCase kButtons[] = {
    {"Button1", Key::Z, Key::Space, &platform::PadButtons::button1, &CDirectInput::Button1Pressed,
     TouchButton::Button1},
    {"Button2", Key::X, Key::Return, &platform::PadButtons::button2, &CDirectInput::Button2Pressed,
     TouchButton::Button2},
};

// The first key is asked first, and a yes from it ends the query. The second key's tap is
// therefore not taken while the first is held, and waits for a later query.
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
    // Each key gets its own Input, so a press left over from the first cannot answer for the
    // second.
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
    EXPECT_TRUE(in.input.WindowActive());  // before any focus notice
    in.input.SetWindowActive(false);
    in.input.KeyEvent(b.first, true);
    in.input.KeyEvent(b.second, true);
    EXPECT_FALSE((in.input.*b.pressed)());

    in.joystick->buttons.*b.padButton = true;
    in.input.Poll();
    EXPECT_TRUE((in.input.*b.pressed)());

    // Back in focus, the keys held all along answer (they were never asked).
    in.joystick->buttons = {};
    // Samples the released pad before the focus returns, so the yes below can come only from the
    // keys.
    in.input.Poll();
    in.input.SetWindowActive(true);
    EXPECT_TRUE((in.input.*b.pressed)());
  }
}

// A page's on-screen button is its button as a key is, with the focus or
// without it, and the settings screen sees it pressed before the last Poll.
TEST(Buttons, OnScreenButtonIsTheButtonItselfWithOrWithoutTheFocus) {
  for (const ButtonCase& b : kButtons) {
    for (const bool focus : {true, false}) {
      SCOPED_TRACE(std::string(b.name) + (focus ? "" : " without the focus"));
      Input in;
      in.input.SetWindowActive(focus);
      auto pressed = [&] { return (in.input.*b.pressed)(); };
      in.input.TouchEvent(b.onScreen, true);
      EXPECT_TRUE(pressed());
      EXPECT_TRUE(pressed());
      // Fingers are not counted: two downs are ended by one up, and the second down adds no press
      // of its own, since the query after the release answers no.
      in.input.TouchEvent(b.onScreen, true);  // a second finger while held
      in.input.TouchEvent(b.onScreen, false);
      EXPECT_FALSE(pressed());
      in.input.TouchEvent(b.onScreen, true);
      in.input.TouchEvent(b.onScreen, false);
      // TouchPressed answers as of the last Poll, and this tap came after it, so it shows only
      // once the next Poll has run.
      EXPECT_FALSE(in.input.TouchPressed(b.onScreen));
      in.input.Poll();
      EXPECT_TRUE(in.input.TouchPressed(b.onScreen));
      EXPECT_TRUE(pressed());
      EXPECT_FALSE(pressed());
      // With no new touch since, another Poll clears the answer again.
      in.input.Poll();
      EXPECT_FALSE(in.input.TouchPressed(b.onScreen));
    }
  }
}

TEST(Joystick, ButtonsComeFromTheFrameSample) {
  Input in(true);
  ASSERT_TRUE(in.input.JoystickPresent());
  in.joystick->buttons = {.button1 = true, .button2 = true, .start = true, .back = true};
  EXPECT_FALSE(in.input.Button1Pressed());  // not sampled yet
  EXPECT_FALSE(in.input.StartPressed());
  in.input.Poll();
  EXPECT_TRUE(in.input.Button1Pressed());
  EXPECT_TRUE(in.input.Button2Pressed());
  EXPECT_TRUE(in.input.StartPressed());
  EXPECT_TRUE(in.input.ReadPlay().back);
  // The pad has let go of button 1, yet the answer stays yes until Poll takes a new sample. Asking
  // does not use up a pad button as it does a tap.
  in.joystick->buttons = {.button2 = true};
  EXPECT_TRUE(in.input.Button1Pressed());  // still this frame's sample
  in.input.Poll();
  EXPECT_FALSE(in.input.Button1Pressed());
  EXPECT_TRUE(in.input.Button2Pressed());
  EXPECT_FALSE(in.input.StartPressed());
  EXPECT_FALSE(in.input.ReadPlay().back);
}

TEST(Joystick, PadConnectedAfterTheStartPlaysAndItsUnplugReleases) {
  Input in(false);
  EXPECT_FALSE(in.input.JoystickPresent());
  // Initialize is not called again, so Poll itself has to notice that a pad has appeared.
  in.joystick->present = true;
  in.joystick->buttons = {.button1 = true, .start = true};
  in.input.Poll();
  EXPECT_TRUE(in.input.JoystickPresent());
  EXPECT_TRUE(in.input.Button1Pressed());
  EXPECT_TRUE(in.input.StartPressed());
  // The scripted buttons stay pressed on purpose: the answers turn to no because the pad is gone,
  // not because it was released.
  in.joystick->present = false;
  in.input.Poll();
  EXPECT_FALSE(in.input.JoystickPresent());
  EXPECT_FALSE(in.input.Button1Pressed());
  EXPECT_FALSE(in.input.StartPressed());
}

// What each key and pad button is in play; keys count only while the window
// has the focus where they steer, a pad's buttons always.
TEST(PlayInput, KeysAndPadButtonsBecomeTheFramesButtons) {
  struct Case {
    const char* name;
    Key key;  // Key::Count: none
    platform::PadButtons pad;
    bool windowActive;
    // Includes the focus flag, so an empty value means both that nothing is pressed and that the
    // window is inactive.
    PlayInput read;
    TouchButton onScreen = TouchButton::Count;  // Count: none
  };
  // The rows without the focus show the split: Z gives nothing because it steers, Escape still
  // pauses, and pad A and the on-screen turn still count.
  const Case cases[] = {
      {"nothing", Key::Count, {}, true, {.windowActive = true}},
      {"Z", Key::Z, {}, true, {.turn = true, .windowActive = true}},
      {"Space", Key::Space, {}, true, {.turn = true, .windowActive = true}},
      {"X", Key::X, {}, true, {.jump = true, .windowActive = true}},
      {"Return", Key::Return, {}, true, {.jump = true, .windowActive = true}},
      {"Escape", Key::Escape, {}, true, {.pause = true, .windowActive = true}},
      {"F4", Key::F4, {}, true, {.quit = true, .windowActive = true}},
      {"F9", Key::F9, {}, true, {.giveUp = true, .windowActive = true}},
      {"pad A", Key::Count, {.button1 = true}, true, {.turn = true, .windowActive = true}},
      {"pad B", Key::Count, {.button2 = true}, true, {.jump = true, .windowActive = true}},
      {"pad Start", Key::Count, {.start = true}, true, {.pause = true, .windowActive = true}},
      {"pad Back", Key::Count, {.back = true}, true, {.back = true, .windowActive = true}},
      {"Z without the focus", Key::Z, {}, false, {}},
      {"Escape without the focus", Key::Escape, {}, false, {.pause = true}},
      {"pad A without the focus", Key::Count, {.button1 = true}, false, {.turn = true}},
      {"on-screen turn",
       Key::Count,
       {},
       true,
       {.turn = true, .windowActive = true},
       TouchButton::Button1},
      {"on-screen jump",
       Key::Count,
       {},
       true,
       {.jump = true, .windowActive = true},
       TouchButton::Button2},
      {"on-screen pause",
       Key::Count,
       {},
       true,
       {.pause = true, .windowActive = true},
       TouchButton::Pause},
      {"on-screen turn without the focus",
       Key::Count,
       {},
       false,
       {.turn = true},
       TouchButton::Button1},
      {"on-screen pause beside Escape",
       Key::Escape,
       {},
       true,
       {.pause = true, .windowActive = true},
       TouchButton::Pause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input in(true);
    in.input.SetWindowActive(c.windowActive);
    in.joystick->buttons = c.pad;
    in.input.Poll();
    // Taps may come after Poll, since ReadPlay sees keys and touches without a new sample, but the
    // pad's buttons had to be set before it.
    in.Tap(c.key);
    in.input.TouchEvent(c.onScreen, true);
    in.input.TouchEvent(c.onScreen, false);
    EXPECT_EQ(in.input.ReadPlay(), c.read);
    // A tap is read in one frame only, once the frame has acted on the buttons.
    in.input.SpendPlayButtons();
    // The pad is let go and sampled again, so that a button still in the sample is not mistaken
    // for a tap left unspent.
    in.joystick->buttons = {};
    in.input.Poll();
    EXPECT_EQ(in.input.ReadPlay(), PlayInput{.windowActive = c.windowActive});
  }
}

// A query during a play frame is a read the replay would not know of.
TEST(PlayInputDeathTest, AQueryDuringAReplayedOrScriptedPlayFrameEndsTheProgram) {
  // EXPECT_DEATH runs its block in a child process and matches this text against what the child
  // writes to stderr, so the abort does not end the test program.
  const char* says = "the play rules asked the input for KeyDown";
  EXPECT_DEATH(
      {
        Input in;
        in.input.BeginPlayFrame(true);
        in.input.KeyDown(Key::Return);
      },
      says);
  EXPECT_DEATH(
      {
        Input in;
        in.input.AbortOnLeaks();
        in.input.BeginPlayFrame(false);
        in.input.Button1Pressed();
      },
      "asked the input for Button1Pressed");
}

TEST(PlayInput, AQueryDuringALivePlayFrameIsAnsweredNoAndTakesNothing) {
  Input in(true);
  in.Tap(Key::Return);
  in.joystick->buttons = {.start = true};
  // Puts Start into the sample before the frame opens, so the no inside the frame comes from the
  // closed queries and not from a missing Poll.
  in.input.Poll();
  in.input.BeginPlayFrame(false);
  EXPECT_FALSE(in.input.KeyDown(Key::Return));
  EXPECT_FALSE(in.input.Button2Pressed());
  EXPECT_FALSE(in.input.StartPressed());
  in.input.EndPlayFrame();
  EXPECT_TRUE(in.input.KeyDown(Key::Return));  // still pending for the next screen
  EXPECT_TRUE(in.input.StartPressed());
}

}  // namespace
