#include <array>

#include "base/game_files.h"
#include "game/balls.h"
#include "game/play_rules.h"
#include "input/direct_input.h"
#include "screens/run_start.h"
#include "tests/game/game_fixture.h"

namespace {

int CountKind(int kind) {
  int count = 0;
  for (const CBlock& block : currentRun.blocks) count += block.kind == kind;
  return count;
}

TEST(Run, WithoutInputTheFigureLeavesTheFieldInFrame161) {
  harness::Harness h;
  h.StartPlay();
  h.RunWhilePlaying(1000);
  EXPECT_EQ(h.frame(), 1 + 161);
  EXPECT_EQ(h.game.scene, SceneGameOver);
  EXPECT_EQ(currentRun.player.x, 642);
  EXPECT_EQ(currentRun.playFrames, 162);  // the frame of the death counts
  EXPECT_EQ(currentRun.timer, 999 - 161);
  EXPECT_TRUE(h.Played(kDeathSound));
}

TEST(Run, WithoutPickupsTheCountdownEndsTheRunInFrame999) {
  harness::Harness h;
  h.SquareLoop();
  h.StartPlay();
  h.RunWhilePlaying(1200);
  EXPECT_EQ(h.frame(), 1 + 999);
  EXPECT_EQ(h.game.scene, SceneGameOver);
  EXPECT_EQ(currentRun.timer, 0);
  EXPECT_EQ(currentRun.playFrames, 1000);
  EXPECT_FALSE(h.Played(kDeathSound));  // a timeout is silent
  EXPECT_EQ(CountKind(Green), 3);       // none was collected
}

TEST(Run, PickupInTheLastFrameOfTheCountdownSavesTheRun) {
  harness::Harness h;
  h.StartPlay();
  for (int i = 0; i < 30; ++i) h.Frame();
  for (bool pickup : {false, true}) {
    SCOPED_TRACE(pickup);
    if (pickup) {
      currentRun.blocks.push_back(
          MakeBlock(Green, Active, currentRun.player.x + 2, currentRun.player.y));
    }
    h.game.scene = ScenePlay;
    currentRun.timer = 1;
    const int frames = currentRun.playFrames;
    h.Frame();
    EXPECT_EQ(h.game.scene, pickup ? ScenePlay : SceneGameOver);
    EXPECT_EQ(currentRun.timer, pickup ? 280 : 0);
    EXPECT_EQ(currentRun.playFrames, frames + 1);
    EXPECT_EQ(h.Played(kGreenSound), pickup);
  }
}

// A scripted game runs far ahead of the mixer, which plays in real time: the
// second pickup's chime finds the first still sounding and starts in a copy.
// It is still heard, and still counts.
TEST(Run, EveryPickupCountsItsSoundThoughTheLastStillSounds) {
  harness::Harness h;
  h.StartPlay();
  for (int i = 0; i < 30; ++i) h.Frame();
  for (int pickup = 0; pickup < 3; ++pickup) {
    SCOPED_TRACE(pickup);
    const int greens = CountKind(Green);
    currentRun.blocks.push_back(
        MakeBlock(Green, Active, currentRun.player.x + 2, currentRun.player.y));
    h.Frame();
    ASSERT_EQ(CountKind(Green), greens);  // taken
    EXPECT_TRUE(h.Played(kGreenSound));
    h.Frame();
    EXPECT_FALSE(h.Played(kGreenSound));
  }
}

TEST(Run, PauseFreezesThePlayButTheHalosGoOnDrawing) {
  harness::Harness h;
  h.SquareLoop();
  h.Hold(Key::Escape, 260, 264);  // held: one toggle
  h.Hold(Key::Escape, 280, 281);
  h.StartPlay();
  while (h.frame() <= 260) h.Frame();
  ASSERT_TRUE(currentRun.paused);
  ASSERT_EQ(CountKind(Green), 1);

  const int playFrames = currentRun.playFrames;
  const int timer = currentRun.timer;
  const CPlayer figure = currentRun.player;
  const std::vector<CBlock> blocks = currentRun.blocks;
  const std::vector<int> starY = currentRun.starY;
  const uint32_t rand = h.app->randState;
  while (h.frame() < 280) h.Frame();

  EXPECT_TRUE(currentRun.paused);
  EXPECT_EQ(currentRun.playFrames, playFrames);
  EXPECT_EQ(currentRun.timer, timer);
  EXPECT_EQ(currentRun.player.x, figure.x);
  EXPECT_EQ(currentRun.player.trailClock(), figure.phaseClock);
  ASSERT_EQ(currentRun.blocks.size(), blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(currentRun.blocks[i].life, blocks[i].life);
    EXPECT_EQ(currentRun.blocks[i].phaseClock, blocks[i].phaseClock);
  }
  EXPECT_EQ(currentRun.starY, starY);
  // One halo draw for the one green ball in each of the 19 paused frames drawn.
  EXPECT_EQ(h.app->AppRandom(), Draws(rand, 19, 1)[0]);

  h.Frame();  // Escape again: play goes on where it stopped
  EXPECT_FALSE(currentRun.paused);
  EXPECT_EQ(currentRun.playFrames, playFrames + 1);
  EXPECT_EQ(currentRun.timer, timer - 1);
}

struct KeyCase {
  const char* name;
  std::vector<std::pair<Key, int>> taps;  // key held for one frame from then
  bool windowActive;
  int scene;
  bool paused;
  int playFrames;
};

TEST(Run, PlayKeys) {
  const KeyCase cases[] = {
      {"F9 ends the run at once, without a sound", {{Key::F9, 5}}, true, SceneGameOver, false, 5},
      {"F9 also while paused", {{Key::Escape, 3}, {Key::F9, 6}}, true, SceneGameOver, true, 3},
      {"F4 does nothing in play", {{Key::F4, 5}}, true, ScenePlay, false, 10},
      {"F4 while paused ends the program", {{Key::Escape, 3}, {Key::F4, 6}}, true, 9999, true, 3},
      {"an F4 of the play does not linger into the pause",
       {{Key::F4, 2}, {Key::Escape, 5}},
       true,
       ScenePlay,
       true,
       5},
      {"keys of an inactive window do nothing",
       {{Key::Escape, 3}, {Key::F9, 5}},
       false,
       ScenePlay,
       false,
       10},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Harness h;
    for (auto [key, frame] : c.taps) h.Hold(key, frame, frame + 1);
    h.input->SetWindowActive(c.windowActive);
    h.StartPlay();
    while (h.frame() < 10 && h.game.scene == ScenePlay) h.Frame();
    EXPECT_EQ(h.game.scene, c.scene);
    EXPECT_EQ(currentRun.paused, c.paused);
    EXPECT_EQ(currentRun.playFrames, c.playFrames);
    EXPECT_FALSE(h.Played(kDeathSound));
    if (c.scene == 9999) {
      EXPECT_NE(h.Frame(), 0);
    }
  }
}

TEST(Run, LevelRisesEveryThirtyFramesAndLengthensTheTrail) {
  harness::Harness h;
  h.StartPlay();
  struct Step {
    int frame;
    int level;    // after the frame
    int dotLife;  // of the newest dot after the frame: laid then, one step taken
  };
  const Step steps[] = {{1, 10, 49},  {29, 10, 0}, {30, 11, 0},
                        {33, 11, 54}, {60, 12, 0}, {65, 12, 59}};
  for (const Step& s : steps) {
    while (h.frame() <= s.frame) h.Frame();
    EXPECT_EQ(currentRun.level, s.level) << "frame " << s.frame;
    if (s.dotLife) {
      EXPECT_EQ(currentRun.blocks.back().life, s.dotLife) << "frame " << s.frame;
    }
  }
  currentRun.level = 6000;
  while (h.frame() <= 90) h.Frame();
  EXPECT_EQ(currentRun.level, 6000);
}

// Frame-by-frame fingerprints of a run with turns, jumps and a pause.
std::vector<uint64_t> RecordRun(unsigned starSeed) {
  harness::Options options;
  options.starSeed = starSeed;
  harness::Harness h(options);
  h.SquareLoop();
  for (int t : {100, 333, 520}) h.Hold(Key::X, t, t + 3);
  h.Hold(Key::Escape, 300, 301);
  h.Hold(Key::Escape, 310, 311);
  h.StartPlay();
  std::vector<uint64_t> digests;
  while (h.game.scene == ScenePlay && h.frame() < 700) {
    h.Frame();
    digests.push_back(harness::StateDigest());
  }
  return digests;
}

TEST(Run, SameScriptGivesTheSameRunFrameByFrame) {
  const std::vector<uint64_t> first = RecordRun(7);
  EXPECT_GT(first.size(), 400u);
  EXPECT_EQ(RecordRun(7), first);
  // The stars follow the standard generator and make the fingerprint differ.
  EXPECT_NE(RecordRun(8), first);
}

TEST(Run, BallsArePlacedByTheDrawsTakenBeforeThem) {
  harness::Harness h;
  h.SquareLoop();
  h.StartPlay();
  while (h.frame() <= 250) h.Frame();
  // 32 dots laid in frames 1 to 249, eight draws each, come first.
  std::vector<int> d = Draws(151, 256, 2);
  ASSERT_EQ(CountKind(Green), 1);
  EXPECT_EQ(currentRun.blocks.back().x, d[1] % 620);
  EXPECT_EQ(currentRun.blocks.back().y, d[0] % 460);

  while (h.frame() <= 401) h.Frame();
  // Then the green ball's own eight, its halo in frames 250 to 400, and the
  // 19 dots of frames 257 to 401.
  d = Draws(151, 256 + 2 + 8 + 151 + 19 * 8, 12);
  const CBlock* grey = nullptr;
  for (const CBlock& block : currentRun.blocks) {
    if (block.kind == Grey) grey = &block;
  }
  ASSERT_NE(grey, nullptr);
  // Spawned after the blocks moved: it takes its first step next frame.
  EXPECT_EQ(grey->x, d[1] % 620);
  EXPECT_EQ(grey->y, d[0] % 460);
  EXPECT_EQ(grey->vx, d[10] % 2 ? 3 : -3);
  EXPECT_EQ(grey->vy, d[11] % 2 ? 3 : -3);
}

// A run draws from the generator its start was handed, seeded from the game's
// start seed, and from no other: a second run beside the game's leaves the
// game's generator where it stood.
TEST(Run, DrawsOnlyFromTheGeneratorItStartedWith) {
  harness::Harness h;
  h.game.startSeed = 7;
  h.app->SeedRandom(99);
  FakeFrameTiming timing;
  CApprication own(timing);
  RunState run;
  SetRunStart(h.game, run, 600, own);
  SpawnBall(run, Grey);
  AddBlock(run, 0, 0, Trail);

  const std::vector<int> d = Draws(7, 0, 21);
  ASSERT_EQ(run.blocks.size(), 2u);
  EXPECT_EQ(run.blocks[0].x, d[1] % 620);
  EXPECT_EQ(run.blocks[0].y, d[0] % 460);
  EXPECT_EQ(run.blocks[0].vx, d[10] % 2 ? 3 : -3);
  EXPECT_EQ(run.blocks[1].fragVX[0], d[12] % 6 - 3);
  // Two draws for the place, ten for the grey ball, eight for the dot.
  EXPECT_EQ(own.AppRandom(), d[20]);
  EXPECT_EQ(h.app->randState, 99u);
}

}  // namespace
