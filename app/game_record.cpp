/*
 * Brings the game object from program start to its first scene, and back to blank values. Init
 * loads the startup images, opens the music if there is a player, sets the clock, reads the
 * records and only then selects the logo scene. Reset leaves targetFps at 0, and ToggleFullScreen
 * does not rebase the clock until StartClockAndSeed has raised it to 60.
 */
#include "base/game_record.h"

#include <cstdlib>

#include "app/startup_failure.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "base/texts.h"
#include "graphics/direct_graphics.h"
#include "replay/record_replay.h"
#include "screens/record.h"
#include "sound/vox_ogg.h"
#include "vox/music_player.h"

CGame::CGame() = default;

CGame::~CGame() {
  // The music module is unloaded after this, so the player must be done first.
  if (voxOgg.player) {
    voxOgg.player->CloseTrack();
    voxOgg.player->DeletePlayer();
    voxOgg.player = nullptr;
  }
}

void CGame::Init() {
  CDirectGraphics& graphics = *appContext.graphics;
  try {
    for (const char* name : kStartupImages) graphics.LoadTexture(name);
  } catch (const TextureLoadError& error) {
    FailStartup(error.what(), Say(Text::ErrorCaption), appContext.mainWindow,
                "the image " + error.path +
                    " is missing or damaged; build the game again "
                    "(./run.sh) or install it again");
  }
  if (voxOgg.player) voxOgg.player->OpenTrack(kMusicFile);
  graphics.SetFog(20.0f, 500.0f);
  StartClockAndSeed();
  LoadRecord();
  replay::LoadRecordReplay();
  scene = SceneLogo;
}

void CGame::StartClockAndSeed() {
  targetFps = 60;
  // One frame in milliseconds, 1000 / 60 = 16.67: change it together with targetFps, from which
  // ToggleFullScreen works out the same period.
  appContext.app->RebaseClock(16.666666666666668);
  // The remainder keeps the seed between 0 and 32766.
  appContext.app->SeedRandom(static_cast<uint32_t>(std::rand() % 32767));
}

void CGame::Reset() {
  showFps = 0;
  pauseOnFocusLoss = 1;
  scene = 0;
  playFrames = 0;
  timer = 0;
  level = 0;
  slowWarning = false;
  paused = false;
  logoLevel = 0;
  logoY = 0;
  startSeed = 151;
  targetFps = 0;
  starX.clear();
  starY.clear();
  titleImage[0] = '\0';
  guideShown = false;
}
