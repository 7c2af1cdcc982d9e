#include "app/process_state.h"

#include "app/frame_stats.h"
#include "app/platform/events.h"
#include "base/app_context.h"
#include "base/texts.h"
#include "game/objects.h"
#include "game/play_rules.h"
#include "game/player_control.h"
#include "game/record.h"
#include "replay/record_replay.h"
#include "replay/session.h"
#include "screens/game_over.h"
#include "screens/logo.h"
#include "screens/settings.h"
#include "screens/title.h"

void ResetProcessState() {
  appContext.game.Reset();
  ResetFrameStats();
  ResetLanguage();
  ResetGuideKeys();
  platform::ResetButtonKeys();
  ResetObjects();
  ResetPlayerControl();
  ResetPlayRules();
  ResetRecord();
  logo::Reset();
  title::Reset();
  game_over::Reset();
  settings::Reset();
  replay::session.Reset();
  replay::ResetRecordReplay();
}
