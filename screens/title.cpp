#include "screens/title.h"

#include <string>

#include "base/app_context.h"
#include "base/platform/storage.h"
#include "base/texts.h"
#include "game/record.h"
#include "graphics/direct_graphics.h"
#include "graphics/shift_jis.h"
#include "input/direct_input.h"
#include "music_module/music_player.h"
#include "replay/record_replay.h"
#include "replay/session.h"
#include "screens/run_start.h"
#include "screens/settings.h"
#include "screens/title_image.h"
#include "sound/vox_ogg.h"

namespace title {
bool entered = false;
bool waitRelease = false;
bool button2Held = false;
bool sharedRunRefused = false;

void Reset() {
  entered = false;
  waitRelease = false;
  button2Held = false;
  sharedRunRefused = false;
}
}  // namespace title

namespace {

// Tab, F1 or a pad's top face button: keys the title gives no other meaning.
bool SettingsAsked(CDirectInput& input) {
  return input.KeyPressed(Key::Tab) || input.KeyPressed(Key::F1) ||
         input.PadPressed(CDirectInput::PadKey::Y);
}

// The title is left for a run, a watched one too: what it said of the page's
// link has been read by then.
void LeaveForRun(CGame& game) {
  title::sharedRunRefused = false;
  StartRun(game);
}

}  // namespace

void UpdateTitle() {
  CGame& game = appContext.game;
  CDirectInput& input = *appContext.input;
  if (!title::entered) {
    game.targetFps = 60;
    title::entered = true;
    title::waitRelease = true;
    title::button2Held = true;
    game.slowWarning = false;
    LoadTitleImage(game);
    // Here, where a frame has time to spare, rather than in the frame that
    // starts the run and the music.
    if (voxOgg.player && !voxOgg.musicOff) voxOgg.player->PrepareTrack();
  }
  if (SettingsAsked(input)) {
    // Coming back enters the title anew.
    title::entered = false;
    UnloadTitleImage(game);
    OpenSettings();
    return;
  }
  // A record that another tab of the page set shows here at once.
  if (platform::SavedElsewhere()) replay::TakeBetterStoredRecord();
  // Button 1 held from an earlier screen begins no run until it is let go;
  // button 2 is asked all the same, so that a tap of it while button 1 is
  // still held plays the replay, and is not lost to a button 2 still taken
  // as held from entering.
  if (title::waitRelease) title::waitRelease = input.Button1Pressed();
  // Button 2 is asked only when there is a replay to watch, so without one
  // the title answers the keys as it always has.
  if (replay::recordReplay) {
    const bool watch = input.Button2Pressed();
    if (watch && !title::button2Held) {
      replay::session.Play(*replay::recordReplay, replay::Ending::Title);
      LeaveForRun(game);
      return;
    }
    title::button2Held = watch;
  }
  if (title::waitRelease || !input.Button1Pressed()) return;
  LeaveForRun(game);
}

void DrawTitle() {
  CDirectGraphics& graphics = *appContext.graphics;
  const CGame& game = appContext.game;
  graphics.BeginScene();
  if (game.titleImage[0] != '\0') {
    graphics.DrawSprite(graphics.GetTexture(game.titleImage), 0, 0, {0, 0, 640, 480}, 0xFFFFFFFF);
  } else {
    graphics.Clear(0xFF000000);
  }
  graphics.SelectTextFont(32);
  graphics.DrawFontText(20, 55, "Vindrel", 0xFFFF7FC0);
  graphics.DrawSmallText(70, 460, kTitleCreditText, 0xFFFFFFFF);
  graphics.DrawSmallText(69, 459, kTitleCreditText, 0xFF7FFF00);
  graphics.DrawSmallText(457, 460, kTitleSettingsText, 0xFFFFFFFF);
  graphics.DrawSmallText(456, 459, kTitleSettingsText, 0xFF7FFF00);
  graphics.DrawLargeText(2, 420, ("RECORD " + FormatTime(record)).c_str());
  if (title::sharedRunRefused) {
    // Under the record line, in the system font, which has both languages.
    const std::string said = ToShiftJis(Say(Text::SharedRunRefused));
    graphics.SelectTextFont(kSharedRunLineHeight);
    graphics.DrawFontText(kSharedRunLineX + 1, kSharedRunLineY + 1, said.c_str(), 0xFF000000);
    graphics.DrawFontText(kSharedRunLineX, kSharedRunLineY, said.c_str(), kSharedRunLineColour);
  }
  graphics.EndScene();
}
