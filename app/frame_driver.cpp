#include <cstdio>

#include "app/frame_stats.h"
#include "app/message_pump.h"
#include "app/settings_scene.h"
#include "base/app_context.h"
#include "base/application.h"
#include "base/game_record.h"
#include "game/field_draw.h"
#include "game/play_rules.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "replay/session.h"
#include "screens/game_over.h"
#include "screens/logo.h"
#include "screens/settings.h"
#include "screens/title.h"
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
  const PlayInput in = replay::session.InputForPlay(input);
  input.BeginPlayFrame(replay::session.Replaying());
  UpdatePlay(game, in);
  input.EndPlayFrame();
}

constexpr SceneHandlers kScenes[] = {
    {SceneStart, StartRun, nullptr},
    {ScenePlay, PlayFrame, DrawPlay},
    {SceneGameOver, [](CGame&) { UpdateGameOver(); }, [](CGame&) { DrawGameOver(); }},
    {SceneTitle, [](CGame&) { UpdateTitle(); }, [](CGame&) { DrawTitle(); }},
    {SceneLogo, [](CGame&) { UpdateLogo(); }, [](CGame&) { DrawLogo(); }},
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

}  // namespace

int CGame::Frame() {
  CApprication& app = *appContext.app;
  CDirectGraphics& graphics = *appContext.graphics;
  if (!frameStats.started) {
    frameStats.started = true;
    frameStats.secondStamp = app.timing.NowMs() / 1000;
  }
  // The wait comes first, so a key pressed during it is seen by this frame's
  // update and shown by its present, not one frame later. Without a retrace to
  // wait for, the game would run unpaced, and its presents would be as uneven
  // as its frames' work: the clock then sets the present's time as well.
  const bool clockPaced = !graphics.DisplayPacesFrames();
  if (clockPaced) {
    app.WaitNextFrame(targetFps);
    while (!appContext.quitRequested && PumpMessage()) {
    }
    // The window closed during the wait: no frame for it any more.
    if (appContext.quitRequested) return 1;
  }
  appContext.input->Poll();
  appContext.sound->ClearPlayedMarks();
  // A replay that stopped for the title leaves its game-over screen for it.
  if (replay::session.BeforeUpdate(*this)) LeaveGameOver();
  // Escape, or a pad's Back, ends the program outside play even while the
  // window is inactive.
  // That is as far as the game goes: X11 sends a key only to the window with
  // the focus, so an Escape pressed in another program never arrives, and
  // reading keys meant for other programs is what a desktop program must not do.
  // On the settings screen both go back to the title instead.
  if (scene != ScenePlay && scene != SceneSettings && !replay::session.OwnsEscape() &&
      (appContext.input->KeyDown(Key::Escape) || appContext.input->BackPressed())) {
    scene = SceneQuit;
  }

  const SceneHandlers* current = FindScene(scene);
  if (!current) return 1;
  const int updated = scene;
  current->update(*this);
  // A scene that draws nothing (the start of a run) passes on at once, so the
  // frame that starts a game already shows its first play frame.
  if (const SceneHandlers* next = FindScene(scene); next && next != current && !next->draw) {
    next->update(*this);
  }

  if (graphics.settings.DRAWLEVEL != 0) frameStats.drawPhase = !frameStats.drawPhase;
  // A replay decides whether its own frames draw, on a copy: the phase is the
  // watcher's, and a recording that ends undrawn must not leave it so.
  bool drawsNow = frameStats.drawPhase;
  if (replay::session.AfterUpdate(*this, updated, drawsNow)) LeaveGameOver();
  graphics.SetRenderStates();
  if (drawsNow) {
    // The update may have changed the scene: draw the one it left behind.
    const SceneHandlers* drawn = FindScene(scene);
    if (drawn && drawn->draw) drawn->draw(*this);
    if (replay::session.Replaying()) {
      graphics.BeginScene();
      graphics.DrawSmallText(graphics.settings.Width - kReplayLabelRight, kReplayLabelTop, "REPLAY",
                             kReplayLabelColour);
      graphics.EndScene();
    }
  }
  if (showFps != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%d", frameStats.fpsShown);
    graphics.BeginScene();
    graphics.DrawSmallText(graphics.settings.Width - 60, graphics.settings.Height - 10, text,
                           0xFFFFFFFF);
    graphics.EndScene();
  }

  frameStats.framesThisSecond += 1;
  if (app.timing.NowMs() / 1000 != frameStats.secondStamp) {
    frameStats.fpsShown = frameStats.framesThisSecond;
    frameStats.framesThisSecond = 0;
    frameStats.secondStamp = app.timing.NowMs() / 1000;
    if (frameStats.fpsShown >= targetFps - kSlackFps) {
      frameStats.slowSeconds = 0;
    } else {
      frameStats.slowSeconds += 1;
      if (frameStats.slowSeconds > kSlowSecondsForWarning) slowWarning = true;
      // Give up the lost time instead of racing to catch it up.
      app.RebaseClock(1000.0 / targetFps);
    }
  }

  if (slowWarning) {
    graphics.BeginScene();
    graphics.DrawLargeText(610, 440, "!!");
    graphics.EndScene();
  }
  if (clockPaced) app.WaitPresentPoint();
  graphics.Present();
  return 0;
}
