/*
 * Runs the game-over screen: UpdateGameOver waits for button 1, LeaveGameOver goes back to the
 * title, and DrawGameOver shows the ended run's field with the message over it.
 */
#include "screens/game_over.h"

#include "base/app_context.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "music_module/music_player.h"
#include "screens/field_draw.h"
#include "screens/run_start.h"
#include "sound/vox_ogg.h"

namespace game_over {
bool entered = false;
bool waitRelease = false;

void Reset() {
  entered = false;
  waitRelease = false;
}
}  // namespace game_over

void UpdateGameOver() {
  CDirectInput& input = *appContext.input;
  if (!game_over::entered) {
    game_over::entered = true;
    game_over::waitRelease = true;
  }
  // A button still held from play would skip the screen at once, so it must be seen released
  // before a press counts.
  if (game_over::waitRelease) {
    if (input.Button1Pressed()) return;
    game_over::waitRelease = false;
  }
  if (!input.Button1Pressed()) return;
  LeaveGameOver();
}

void LeaveGameOver() {
  appContext.game.scene = SceneTitle;
  // Makes the next game over begin with the wait for a release again.
  game_over::entered = false;
  if (voxOgg.player) voxOgg.player->StopTrack();
}

void DrawGameOver() {
  CDirectGraphics& graphics = *appContext.graphics;
  CGame& game = appContext.game;
  graphics.Clear(0xFF000000);
  graphics.BeginScene();
  DrawField(game, currentRun);
  graphics.SelectTextFont(64);
  // Red first, then white 5 pixels higher over it, so the red remains as a shadow.
  graphics.DrawFontText(120, 155, "GAME OVER!!", 0xFFFF0000);
  graphics.DrawFontText(120, 150, "GAME OVER!!", 0xFFFFFFFF);
  DrawClock(currentRun);
  graphics.EndScene();
}
