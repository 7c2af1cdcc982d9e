#include "screens/logo.h"

#include <algorithm>

#include "base/app_context.h"
#include "base/game_files.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"

namespace logo {
int logoFrames = 0;
double logoSpeed = 0.0;

void Reset() {
  logoFrames = 0;
  logoSpeed = 0.0;
}
}  // namespace logo

namespace {

// logoLevel counts the fade-in up to 255, rests from there to 356, then keeps
// counting through the slide out; the title takes over past this value.
constexpr int kRestFirst = 255;
constexpr int kRestLast = 355;
constexpr int kLogoEnd = 770;
constexpr int kQuietFrames = 70;

}  // namespace

void UpdateLogo(bool titleImageSettled) {
  CGame& game = appContext.game;
  if (++logo::logoFrames < kQuietFrames) return;
  // Past its end the logo is held still until the title's picture is there.
  const bool held = game.logoLevel > kLogoEnd;
  if (!held) {
    if (game.logoLevel >= kRestFirst && game.logoLevel <= kRestLast) {
      game.logoLevel += 1;
      logo::logoSpeed = 0.0;
    } else {
      game.logoLevel += 3;
      // The move of a frame uses the speed it had before this frame's increase.
      game.logoY += static_cast<int>(logo::logoSpeed);
      logo::logoSpeed += 0.05;
    }
    if (game.logoLevel <= kLogoEnd && !appContext.input->Button1Pressed()) return;
  }
  if (!titleImageSettled) {
    // A skip waits too: the logo stands at its end, lit, until the title can show.
    game.logoLevel = std::max(game.logoLevel, kLogoEnd + 1);
    return;
  }
  game.scene = SceneTitle;
  game.logoLevel = 0;
}

void DrawLogo() {
  CDirectGraphics& graphics = *appContext.graphics;
  const CGame& game = appContext.game;
  graphics.Clear(0xFF000000);
  graphics.BeginScene();
  graphics.BeginSpriteBatch();
  const uint32_t colour = game.logoLevel < 255
                              ? 0xFF000000u + static_cast<uint32_t>(game.logoLevel) * 0x010101u
                              : 0xFFFFFFFFu;
  graphics.DrawSprite(graphics.GetTexture(kLogoImage), 0, game.logoY, {0, 0, 640, 80}, colour);
  graphics.EndSpriteBatch();
  graphics.EndScene();
}
