#include "game/play_rules.h"

#include <cstdlib>

#include "base/application.h"
#include "base/game_files.h"
#include "base/game_record.h"
#include "base/play_input.h"
#include "game/balls.h"
#include "game/contacts.h"
#include "game/field.h"
#include "game/objects.h"
#include "game/player_control.h"
#include "game/run_state.h"

namespace {

constexpr int kStartLevel = 10;
constexpr int kFramesPerLevel = 30;
constexpr int kTopLevel = 6000;
constexpr int kGreenEvery = 250;
constexpr int kOrangeEvery = 750;
constexpr int kOrangeAt = 647;
constexpr int kGreyEvery = 1200;
constexpr int kGreyAt = 401;
constexpr int kStarCount = 48;
constexpr int kStarHeight = 600;
constexpr int kStartX = 320;
constexpr int kStartY = 240;

void RemoveFinishedBursts(std::vector<CBlock>& blocks) {
  SweepBlocks(blocks, [](const CBlock& block, std::size_t) { return block.removeFlag == 0; });
}

void RunSpawnSchedule(RunState& run) {
  const int frame = run.playFrames;
  if (frame % kGreenEvery == 0) SpawnBall(run, Green);
  if (frame % kOrangeEvery == kOrangeAt) SpawnBall(run, Orange);
  if (frame % kGreyEvery == kGreyAt) SpawnBall(run, Grey);
}

}  // namespace

void SetRunStart(CGame& game, RunState& run, uint32_t record, CApprication& generator) {
  run.generator = &generator;
  generator.SeedRandom(static_cast<uint32_t>(game.startSeed));
  run.timer = kStartTimer;
  run.level = kStartLevel;
  game.scene = ScenePlay;
  run.paused = false;
  game.slowWarning = false;
  game.targetFps = 60;
  run.playFrames = 1;
  run.guideShown = record < kTutorialRecord;
  // The stars come from the standard generator, so they differ between runs
  // while everything the player meets replays the same.
  run.starX.clear();
  run.starY.clear();
  for (int i = 0; i < kStarCount; ++i) {
    run.starX.push_back(std::rand() % kStarWidth);
    run.starY.push_back(std::rand() % kStarHeight);
  }
  run.player.x = kStartX;
  run.player.y = kStartY;
  run.player.heading = 0;
  run.player.reverseTurn = 0;
  run.player.trailClock() = 0;
  run.blocks.clear();
}

PlayOutcome UpdatePlay(RunState& run, const PlayInput& in) {
  PlayOutcome outcome;
  // The input is read in every play frame, paused or not, so an F4 tapped
  // during play cannot end the program later, the moment the game pauses.
  // A pad's Back gives up like F9, but not while paused: Back sits beside
  // Start, and a slip of the thumb must not end a run that waits.
  const bool f9 = in.giveUp;
  const bool escape = in.pause;
  const bool f4 = in.quit;
  const bool active = in.windowActive;
  // A lost focus pauses as Escape does, before this frame's Escape, which
  // resumes once the focus is back.
  if (in.focusPause) run.paused = true;
  const bool giveUp = f9 || (in.back && !run.paused);

  if (giveUp && active) {
    outcome.end = RunEnd::GameOver;
    return outcome;
  }
  if (!f9 && active && !escape) run.latches.escape = false;
  if (active && escape && !run.latches.escape) {
    run.latches.escape = true;
    run.paused = !run.paused;
  }
  if (run.paused) {
    if (active && f4) outcome.end = RunEnd::Quit;
    return outcome;
  }

  UpdatePlayer(run, in, outcome.sounds);
  outcome.buttonsActedOn = true;
  // Only a burst that ended in this step leaves a block to remove, and most
  // frames have none: then the long list is spared one more pass.
  const bool burstEnded = MoveBlocks(run.blocks);
  if (TestContacts(run, outcome.sounds) == Death) {
    outcome.end = RunEnd::GameOver;
    outcome.sounds.push_back(kDeathSound);
  }
  if (burstEnded) RemoveFinishedBursts(run.blocks);

  // A death or timeout still lets the frame finish, so it counts in playFrames.
  run.timer -= 1;
  if (run.timer < 1) outcome.end = RunEnd::GameOver;
  RunSpawnSchedule(run);
  if (run.playFrames % kFramesPerLevel == 0 && run.level < kTopLevel) run.level += 1;
  run.playFrames += 1;
  return outcome;
}
