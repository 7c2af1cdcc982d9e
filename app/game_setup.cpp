/*
 * Loads the startup images, and the mark image only when ballMarks is set, then opens the music if
 * there is a player, sets the fog and reads the records before it selects the logo scene.
 */
#include "app/startup_failure.h"
#include "base/app_context.h"
#include "base/game_files.h"
#include "base/texts.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "music_module/music_player.h"
#include "replay/record_replay.h"
#include "sound/vox_ogg.h"

void CGame::Init() {
  CDirectGraphics& graphics = *appContext.graphics;
  try {
    for (const char* name : kStartupImages) graphics.LoadTexture(name);
    if (ballMarks) graphics.LoadTexture(kMarkImage);
  } catch (const TextureLoadError& error) {
    // One handler serves the mark image too, so error.path has to tell which image failed.
    FailStartup(Text::ImageMissing, Text::ErrorCaption, appContext.mainWindow,
                "the image " + error.path +
                    " is missing or damaged; build the game again "
                    "(./run.sh) or install it again");
  }
  if (voxOgg.player) voxOgg.player->OpenTrack(kMusicFile);
  graphics.SetFog(20.0f, 500.0f);
  LoadRecord();
  replay::LoadRecordReplay();
  scene = SceneLogo;
}
