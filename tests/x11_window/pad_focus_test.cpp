// A pad while another program has the keyboard focus, in a real X window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "app/platform/events.h"
#include "base/platform/window.h"
#include "input/direct_input.h"
#include "tests/support/virtual_pad.h"

extern char** environ;

namespace {

constexpr const char* kOtherTitle = "vindrel-elsewhere";

// Pumps the window's events until `done` holds or five seconds have passed.
template <typename Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    platform::Event event;
    // The events themselves are dropped; pumping them is what moves SDL's focus state on.
    while (platform::PollEvent(event)) {
    }
    SDL_Delay(10);
  }
  // Asked once more, since the last round may have met the condition after the loop's check.
  return done();
}

class InRealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (DISPLAY is not set)";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    window_ = platform::CreateMainWindow("Vindrel", 64, 64, false);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // Still 0 when the test skipped or failed before the spawn; kill on pid 0 would signal the
    // test's own process group.
    if (other_ > 0) {
      kill(other_, SIGTERM);
      waitpid(other_, nullptr, 0);
    }
    platform::DestroyMainWindow(window_);
  }

  // Another program's window takes the keyboard focus.
  void FocusElsewhere() {
    char program[] = "xmessage", title[] = "-title", text[] = "focus";
    std::string name = kOtherTitle;
    char* argv[] = {program, title, name.data(), text, nullptr};
    ASSERT_EQ(posix_spawnp(&other_, program, nullptr, nullptr, argv, environ), 0);
    // The spawn returns before xmessage has a window, so the search waits for one; ^ and $ match
    // the whole title.
    const std::string focus = std::string("xdotool search --sync --onlyvisible --name '^") +
                              kOtherTitle + "$' windowfocus --sync >/dev/null 2>&1";
    ASSERT_EQ(std::system(focus.c_str()), 0);
  }

  platform::Window* window_ = nullptr;
  pid_t other_ = 0;
};

TEST_F(InRealWindow, PadButtonsCountWhileAnotherProgramHasTheFocus) {
  ASSERT_EQ(std::system("xdotool search --sync --onlyvisible --name '^Vindrel$' windowfocus "
                        "--sync >/dev/null 2>&1"),
            0);
  // The focus must be seen to arrive first: while it is still null, the wait for its loss below
  // would pass at once.
  ASSERT_TRUE(PumpUntil([] { return SDL_GetKeyboardFocus() != nullptr; }));
  FocusElsewhere();
  ASSERT_TRUE(PumpUntil([] { return SDL_GetKeyboardFocus() == nullptr; }))
      << "the game window kept the focus";

  CDirectInput input;
  input.Initialize();
  // PumpUntil threw the focus events away, so the input is told of the loss directly.
  input.SetWindowActive(false);
  VirtualPad pad("Vindrel raw stick", "");
  // A first poll with both buttons up, so the second one sees them go down.
  input.Poll();
  pad.Set(0, true);
  pad.Set(1, true);
  input.Poll();
  EXPECT_TRUE(input.Button1Pressed());
  EXPECT_TRUE(input.Button2Pressed());
}

}  // namespace
