#include "screens/logo.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/app_context.h"
#include "input/direct_input.h"
#include "tests/support/script_joystick.h"

namespace {

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logo::Reset();
    appContext.game.scene = SceneLogo;
    appContext.game.logoLevel = 0;
    appContext.game.logoY = 0;
    appContext.input = &input;
  }
  void TearDown() override { appContext.input = nullptr; }

  CDirectInput input{std::make_unique<ScriptJoystick>()};
};

TEST_F(LogoTest, FadesInRestsSlidesOutAndHandsOverOnFrame394) {
  const struct {
    int frame, logoLevel, logoY, scene;
  } schedule[] = {
      {69, 0, 0, SceneLogo},       // the quiet frames change nothing
      {70, 3, 0, SceneLogo},       // fade-in starts, speed still 0
      {154, 255, 138, SceneLogo},  // full brightness, end of the first slide
      {155, 256, 138, SceneLogo},  // resting
      {255, 356, 138, SceneLogo},  // last resting frame
      {256, 359, 138, SceneLogo},  // moving again, from speed 0
      {393, 770, 542, SceneLogo}, {394, 0, 548, SceneTitle},
  };
  for (const auto& s : schedule) {
    while (logo::logoFrames < s.frame) UpdateLogo(true);
    EXPECT_EQ(appContext.game.logoLevel, s.logoLevel) << "frame " << s.frame;
    EXPECT_EQ(appContext.game.logoY, s.logoY) << "frame " << s.frame;
    EXPECT_EQ(appContext.game.scene, s.scene) << "frame " << s.frame;
  }
}

TEST_F(LogoTest, ButtonOneSkipsFromFrame70On) {
  input.KeyEvent(Key::Z, true);
  input.KeyEvent(Key::Z, false);  // a tap during the quiet frames waits for frame 70
  for (int frame = 1; frame < 70; ++frame) UpdateLogo(true);
  EXPECT_EQ(appContext.game.scene, SceneLogo);
  UpdateLogo(true);
  EXPECT_EQ(appContext.game.scene, SceneTitle);
  EXPECT_EQ(appContext.game.logoLevel, 0);
}

// In a browser the title's picture may come after the logo's end: the logo
// then stands still at its end, whether it ran out or was skipped, and the
// title follows in the first frame that has the picture.
TEST_F(LogoTest, WaitsAtItsEndForTheTitlesPicture) {
  const struct {
    const char* how;
    int frames;  // until the logo is over
    bool skip;
  } cases[] = {{"run out", 394, false}, {"skipped", 70, true}};
  for (const auto& c : cases) {
    SetUp();
    if (c.skip) input.KeyEvent(Key::Z, true);
    for (int frame = 1; frame <= c.frames; ++frame) UpdateLogo(false);
    input.KeyEvent(Key::Z, false);
    const int level = appContext.game.logoLevel, y = appContext.game.logoY;
    EXPECT_GT(level, 770) << c.how;
    for (int frame = 0; frame < 600; ++frame) UpdateLogo(false);
    EXPECT_EQ(appContext.game.scene, SceneLogo) << c.how;
    EXPECT_EQ(appContext.game.logoLevel, level) << c.how;
    EXPECT_EQ(appContext.game.logoY, y) << c.how;
    UpdateLogo(true);
    EXPECT_EQ(appContext.game.scene, SceneTitle) << c.how;
    EXPECT_EQ(appContext.game.logoLevel, 0) << c.how;
  }
}

}  // namespace
