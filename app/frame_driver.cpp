#include <cstdio>

#include "app/frame_stats.h"
#include "app/message_pump.h"
#include "app/platform/page.h"
#include "app/settings_scene.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/game_record.h"
#include "game/play_rules.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "replay/session.h"
#include "screens/field_draw.h"
#include "screens/game_over.h"
#include "screens/logo.h"
#include "screens/run_start.h"
#include "screens/settings.h"
#include "screens/title.h"
#include "screens/title_image.h"
#include "sound/direct_sound.h"

FrameStats frameStats;

void ResetFrameStats() { frameStats = FrameStats(); }

namespace {

struct SceneHandlers {
  int scene;
  void (*update)(CGame&);
  void (*draw)(CGame&);  // null: the scene draws nothing
};

// A play frame runs on one PlayInput: the player's, or a replay's. The play
// rules ask the input object nothing while it runs.
void PlayFrame(CGame& game) {
  CDirectInput& input = *appContext.input;
  const PlayInput in = replay::session.InputForPlay(input, game.pauseOnFocusLoss != 0);
  const bool replaying = replay::session.Replaying();
  input.BeginPlayFrame(replaying);
  const PlayOutcome outcome = UpdatePlay(currentRun, in);
  input.EndPlayFrame();
  // A replay's frames take nothing from the watcher's keys.
  if (outcome.buttonsActedOn && !replaying) input.SpendPlayButtons();
  for (const char* sound : outcome.sounds) appContext.sound->PlaySound(sound);
  switch (outcome.end) {
    case RunEnd::None:
      break;
    case RunEnd::GameOver:
      game.scene = SceneGameOver;
      break;
    case RunEnd::Quit:
      // No scene has this number: the frame driver ends the program.
      game.scene = 9999;
      break;
  }
}

constexpr SceneHandlers kScenes[] = {
    {SceneStart, StartRun, nullptr},
    {ScenePlay, PlayFrame, DrawPlay},
    {SceneGameOver, [](CGame&) { UpdateGameOver(); }, [](CGame&) { DrawGameOver(); }},
    {SceneTitle, [](CGame&) { UpdateTitle(); }, [](CGame&) { DrawTitle(); }},
    {SceneLogo, [](CGame&) { UpdateLogo(platform::TitleImageSettled()); },
     [](CGame&) { DrawLogo(); }},
    {SceneSettings, UpdateSettingsScene, [](CGame&) { DrawSettings(); }},
};

const SceneHandlers* FindScene(int scene) {
  for (const SceneHandlers& handlers : kScenes) {
    if (handlers.scene == scene) return &handlers;
  }
  return nullptr;
}

// "REPLAY" in the top right corner while a replay plays.
constexpr int kReplayLabelRight = 56;
constexpr int kReplayLabelTop = 4;
constexpr uint32_t kReplayLabelColour = 0xFFFFFF7F;

// A second is slow when it counts more than this many frames fewer than the
// rate asked for: 56 or fewer at 60, 26 or fewer during the guide's 30, so
// that a second at the slower rate is not taken for a slow machine.
constexpr int kSlackFps = 3;
// Consecutive slow seconds before the slowness mark shows.
constexpr int kSlowSecondsForWarning = 15;

// The steps of a frame, in the order CGame::Frame takes them.

// The first frame starts the statistics' first second.
void StartStatistics() {
  if (frameStats.started) return;
  frameStats.started = true;
  frameStats.secondStamp = appContext.app->timing.NowMs() / 1000;
}

// The frame's time slot, then the window's events that came meanwhile. The
// wait comes first, so a key pressed during it is seen by this frame's update
// and shown by its present, not one frame later. False when the window closed
// during the wait: no frame for it any more.
bool WaitForSlot(const CGame& game) {
  appContext.app->WaitNextFrame(game.targetFps);
  while (!appContext.quitRequested && PumpMessage()) {
  }
  return !appContext.quitRequested;
}

void ReadInput(CGame& game) {
  appContext.input->Poll();
  appContext.sound->ClearPlayedMarks();
  // A replay that stopped for the title leaves its game-over screen for it.
  if (replay::session.BeforeUpdate(game, currentRun)) LeaveGameOver();
  // Escape, or a pad's Back, ends the program outside play even while the
  // window is inactive.
  // That is as far as the game goes: X11 sends a key only to the window with
  // the focus, so an Escape pressed in another program never arrives, and
  // reading keys meant for other programs is what a desktop program must not do.
  // On the settings screen both go back to the title instead.
  if (game.scene != ScenePlay && game.scene != SceneSettings && !replay::session.OwnsEscape() &&
      (appContext.input->KeyDown(Key::Escape) || appContext.input->BackPressed())) {
    game.scene = SceneQuit;
  }
}

// The scene's update; the scene that ran, none when the scene number names
// no scene (the program ends).
const SceneHandlers* UpdateScene(CGame& game) {
  const SceneHandlers* current = FindScene(game.scene);
  if (!current) return nullptr;
  current->update(game);
  // A scene that draws nothing (the start of a run) passes on at once, so the
  // frame that starts a game already shows its first play frame.
  if (const SceneHandlers* next = FindScene(game.scene); next && next != current && !next->draw) {
    next->update(game);
  }
  return current;
}

// Whether this frame draws: every frame, or every second one with DRAWLEVEL.
// A replay decides for its own frames, on a copy: the phase is the watcher's,
// and a recording that ends undrawn must not leave it so.
bool DecideDraw(CGame& game, int updated) {
  if (appContext.graphics->settings.DRAWLEVEL != 0) frameStats.drawPhase = !frameStats.drawPhase;
  bool drawsNow = frameStats.drawPhase;
  if (replay::session.AfterUpdate(game, currentRun, updated, drawsNow)) LeaveGameOver();
  return drawsNow;
}

// The scene the update left behind, the replay's label and the frame rate.
void Draw(CGame& game, bool drawsNow) {
  CDirectGraphics& graphics = *appContext.graphics;
  graphics.SetRenderStates();
  if (drawsNow) {
    const SceneHandlers* drawn = FindScene(game.scene);
    if (drawn && drawn->draw) drawn->draw(game);
    if (replay::session.Replaying()) {
      graphics.BeginScene();
      graphics.DrawSmallText(graphics.settings.Width - kReplayLabelRight, kReplayLabelTop, "REPLAY",
                             kReplayLabelColour);
      graphics.EndScene();
    }
  }
  if (game.showFps != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%d", frameStats.fpsShown);
    graphics.BeginScene();
    graphics.DrawSmallText(graphics.settings.Width - 60, graphics.settings.Height - 10, text,
                           0xFFFFFFFF);
    graphics.EndScene();
  }
}

// The frame counted into its second; a second that ends decides the frame
// rate shown and whether the machine is too slow.
void CountFrame(CGame& game) {
  CApprication& app = *appContext.app;
  frameStats.framesThisSecond += 1;
  if (app.timing.NowMs() / 1000 == frameStats.secondStamp) return;
  frameStats.fpsShown = frameStats.framesThisSecond;
  frameStats.framesThisSecond = 0;
  frameStats.secondStamp = app.timing.NowMs() / 1000;
  if (frameStats.fpsShown >= game.targetFps - kSlackFps) {
    frameStats.slowSeconds = 0;
    return;
  }
  frameStats.slowSeconds += 1;
  if (frameStats.slowSeconds > kSlowSecondsForWarning) game.slowWarning = true;
  // Give up the lost time instead of racing to catch it up.
  app.RebaseClock(1000.0 / game.targetFps);
}

void DrawSlownessMark(const CGame& game) {
  if (!game.slowWarning) return;
  CDirectGraphics& graphics = *appContext.graphics;
  graphics.BeginScene();
  graphics.DrawLargeText(610, 440, "!!");
  graphics.EndScene();
}

// Without a retrace to wait for, the game would run unpaced, and its presents
// would be as uneven as its frames' work: the clock then sets the present's
// time as well.
void Present(bool clockPaced) {
  if (clockPaced) appContext.app->WaitPresentPoint();
  appContext.graphics->Present();
}

}  // namespace

int CGame::Frame() {
  StartStatistics();
  const bool clockPaced = !appContext.graphics->DisplayPacesFrames();
  if (clockPaced && !WaitForSlot(*this)) return 1;
  ReadInput(*this);
  const SceneHandlers* updated = UpdateScene(*this);
  if (!updated) return 1;
  Draw(*this, DecideDraw(*this, updated->scene));
  CountFrame(*this);
  DrawSlownessMark(*this);
  Present(clockPaced);
  // The title's picture outlives the title by the frame that left it, which
  // shows sooner for not freeing it first.
  if (scene != SceneTitle) UnloadTitleImage(*this);
  return 0;
}
