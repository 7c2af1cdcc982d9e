/*
 * Puts process-wide values back mostly through the reset function beside each one; the last two
 * are plain globals and are set here directly.
 */
#include "app/process_state.h"

#include "app/frame_stats.h"
#include "app/platform/events.h"
#include "base/app_context.h"
#include "base/texts.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "replay/record_replay.h"
#include "replay/session.h"
#include "screens/game_over.h"
#include "screens/logo.h"
#include "screens/run_start.h"
#include "screens/settings.h"
#include "screens/title.h"
#include "sound/vox_ogg.h"

void ResetProcessState() {
  ResetAppContext();
  ResetFrameStats();
  ResetLanguage();
  ResetGuideKeys();
  platform::ResetButtonKeys();
  ResetCurrentRun();
  ResetRecord();
  logo::Reset();
  title::Reset();
  game_over::Reset();
  settings::Reset();
  replay::session.Reset();
  replay::ResetRecordReplay();
  // Only the pointer is cleared; nothing is freed here.
  lastTexture = nullptr;
  // StartUp sets this again from BGM in config.ini.
  voxOgg.musicOff = false;
}
