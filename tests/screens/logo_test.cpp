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
    while (logo::logoFrames < s.frame) UpdateLogo();
    EXPECT_EQ(appContext.game.logoLevel, s.logoLevel) << "frame " << s.frame;
    EXPECT_EQ(appContext.game.logoY, s.logoY) << "frame " << s.frame;
    EXPECT_EQ(appContext.game.scene, s.scene) << "frame " << s.frame;
  }
}

TEST_F(LogoTest, ButtonOneSkipsFromFrame70On) {
  input.KeyEvent(Key::Z, true);
  input.KeyEvent(Key::Z, false);  // a tap during the quiet frames waits for frame 70
  for (int frame = 1; frame < 70; ++frame) UpdateLogo();
  EXPECT_EQ(appContext.game.scene, SceneLogo);
  UpdateLogo();
  EXPECT_EQ(appContext.game.scene, SceneTitle);
  EXPECT_EQ(appContext.game.logoLevel, 0);
}

}  // namespace
