#include "screens/run_start.h"

#include <utility>

#include "base/app_context.h"
#include "base/game_record.h"
#include "base/static_order.h"
#include "game/play_rules.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "music_module/music_player.h"
#include "replay/session.h"
#include "screens/title.h"
#include "sound/vox_ogg.h"

RunState currentRun VINDREL_STATIC_RUN;

void ResetCurrentRun() { currentRun = RunState(); }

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

// The next frame on the title enters it anew. Its picture is let go by the
// frame driver once this frame is on the screen: freeing it here would hold
// back the first play frame.
void LeaveTitle() { title::entered = false; }

}  // namespace

void StartRun(CGame& game) {
  StartMusic();
  LeaveTitle();
  RunState next;
  next.latches = currentRun.latches;
  SetRunStart(game, next, record, *appContext.app);
  currentRun = std::move(next);
  replay::session.RunStarted(currentRun);
}
