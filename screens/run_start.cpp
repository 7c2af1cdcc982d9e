#include "screens/run_start.h"

#include "base/app_context.h"
#include "base/game_record.h"
#include "game/play_rules.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "replay/session.h"
#include "screens/title.h"
#include "sound/vox_ogg.h"
#include "vox/music_player.h"

namespace {

void StartMusic() {
  MusicPlayer* player = voxOgg.player;
  if (!player) return;
  player->SetPosition(0.0f);
  if (!voxOgg.musicOff) {
    player->SetVolume(10);
    player->StartTrack();
  }
}

void LeaveTitle(CGame& game) {
  title::entered = false;
  if (game.titleImage[0] != '\0') appContext.graphics->UnloadTexture(game.titleImage);
  game.titleImage[0] = '\0';
}

}  // namespace

void StartRun(CGame& game) {
  StartMusic();
  LeaveTitle(game);
  SetRunStart(game, record);
  replay::session.RunStarted(game);
}
