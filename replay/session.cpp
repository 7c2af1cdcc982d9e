/*
 * Records live runs as input bits per play frame and replays a recording by handing the same bits
 * back. RunStarted goes by phase_: after Play it loads the recorded start state, otherwise it
 * begins a new recording. In a play frame BeforeUpdate readies answers_, InputForPlay adds to it
 * or reads it, and AfterUpdate stores the frame or advances the replay and compares digests. The
 * hooks need that order, and digests must be taken at the same point of the frame in both modes,
 * or equal runs would seem to differ.
 */
#include "replay/session.h"

#include "base/app_context.h"
#include "game/run_state.h"
#include "input/direct_input.h"
#include "replay/record_replay.h"
#include "replay/state_digest.h"

namespace replay {

Session session;

namespace {

// A watched replay shows its game-over screen for three seconds.
constexpr int kGameOverFrames = 180;

uint16_t Answers(const PlayInput& in) {
  return static_cast<uint16_t>((in.turn ? AnswerButton1 : 0) | (in.jump ? AnswerButton2 : 0) |
                               (in.pause ? AnswerEscape : 0) | (in.quit ? AnswerF4 : 0) |
                               (in.giveUp ? AnswerF9 : 0) | (in.back ? AnswerBack : 0) |
                               (in.windowActive ? AnswerWindowActive : 0) |
                               (in.focusPause ? AnswerFocusPause : 0));
}

PlayInput FromAnswers(uint16_t answers) {
  PlayInput in;
  in.turn = (answers & AnswerButton1) != 0;
  in.jump = (answers & AnswerButton2) != 0;
  in.pause = (answers & (AnswerEscape | AnswerStart)) != 0;
  in.quit = (answers & AnswerF4) != 0;
  in.giveUp = (answers & AnswerF9) != 0;
  in.back = (answers & AnswerBack) != 0;
  in.windowActive = (answers & AnswerWindowActive) != 0;
  in.focusPause = (answers & AnswerFocusPause) != 0;
  return in;
}

// The latches are not reset when a run starts, so a run begins with whatever
// the one before left in them.
uint16_t StartLatches(const Latches& latches) {
  return (latches.rotate ? StartRotateLatch : 0) | (latches.jump ? StartJumpLatch : 0) |
         (latches.escape ? StartEscapeLatch : 0);
}

Latches FromStart(uint16_t start) {
  return {(start & StartRotateLatch) != 0, (start & StartJumpLatch) != 0,
          (start & StartEscapeLatch) != 0};
}

// Answers A, A, B give the runs {A, 2} and {B, 1} with a frameCount of 3. A new run is pushed with
// 0 frames because the increment below serves both cases.
void Append(Recording& recording, uint16_t answers) {
  if (recording.runs.empty() || recording.runs.back().answers != answers) {
    recording.runs.push_back({answers, 0});
  }
  recording.runs.back().frames += 1;
  recording.frameCount += 1;
}

}  // namespace

// Must come before the run starts, since RunStarted chooses between replay and recording by
// phase_.
void Session::Play(const Recording& recording, Ending ending) {
  phase_ = Phase::Playing;
  recording_ = recording;
  ending_ = ending;
  frame_ = 0;
  run_ = 0;
  framesIntoRun_ = 0;
  gameOver_ = false;
  gameOverFrames_ = 0;
  outcome_ = Outcome();
}

bool Session::BeforeUpdate(CGame& game, RunState& run) {
  CDirectInput& input = *appContext.input;
  if (phase_ == Phase::Playing) {
    // The watcher's own keys: a pad's Start and the page's pause button are
    // its Escape in play, and a replay is play.
    if (input.Button1Pressed() || input.KeyDown(Key::Escape) || input.StartPressed() ||
        input.TouchPressed(CDirectInput::TouchButton::Pause)) {
      return StopPlaying(game, run);
    }
    if (gameOver_) {
      if (++gameOverFrames_ >= kGameOverFrames) return StopPlaying(game, run);
    } else if (game.scene == ScenePlay && run_ < recording_.runs.size()) {
      answers_ = recording_.runs[run_].answers;
    }
    return false;
  }
  // Escape that stopped a replay must be let go before it ends the program.
  if (escapeHeld_) escapeHeld_ = input.KeyDown(Key::Escape);
  // Cleared for each play frame because InputForPlay ORs into it; otherwise a key pressed once
  // would stay set in the frames after.
  if (phase_ == Phase::Recording && game.scene == ScenePlay) answers_ = 0;
  return false;
}

// Nothing before the run's first play update touches the latches.
void Session::RunStarted(RunState& run) {
  if (phase_ == Phase::Playing) {
    // The player's latches are set aside here and put back by StopPlaying, so the next live run
    // does not begin with the replay's.
    liveLatches_ = run.latches;
    run.latches = FromStart(recording_.start);
    run.guideShown = (recording_.start & StartGuideShown) != 0;
    return;
  }
  recording_ = Recording();
  tooLong_ = false;
  recording_.start = StartLatches(run.latches) | (run.guideShown ? StartGuideShown : 0);
  lastRun_.reset();
  phase_ = Phase::Recording;
}

bool Session::AfterUpdate(CGame& game, RunState& run, int updated, bool& drawn) {
  if (phase_ == Phase::Recording) {
    // Tests the scene that was updated, not game.scene: the frame that ends a run has already
    // changed the scene but still belongs to the recording.
    if (updated != ScenePlay) return false;
    if (!tooLong_) Record(drawn, run);
    if (game.scene != ScenePlay) EndOfLiveRun(game, run);
    return false;
  }
  if (phase_ != Phase::Playing) return false;
  if (updated != ScenePlay || gameOver_) return false;
  // Drawing halos moves the generator on, so a replay must draw and skip the same frames as the
  // recorded run did.
  drawn = (answers_ & AnswerDrawn) != 0;
  ++frame_;
  if (++framesIntoRun_ == recording_.runs[run_].frames) {
    ++run_;
    framesIntoRun_ = 0;
  }
  // Frame 60 is compared with checkpoint 0, frame 120 with checkpoint 1. In between nothing is
  // compared, so a run that strays in frame 61 is noticed no sooner than 120, unless it ends
  // first.
  if (frame_ % kCheckpointFrames == 0 && outcome_.partedAt == 0 &&
      RunDigest(run) != recording_.checkpoints[frame_ / kCheckpointFrames - 1]) {
    outcome_.partedAt = frame_;
  }
  const bool recordingOver = frame_ == recording_.frameCount;
  if (game.scene == ScenePlay && !recordingOver) return false;
  return EndOfRun(game, run);
}

void Session::Record(bool drawn, const RunState& run) {
  // A run of exactly kMaxFrames still fits; the frame after it discards the recording.
  if (recording_.frameCount == kMaxFrames) {
    // Longer than a file can hold: this run keeps no replay.
    recording_ = Recording();
    tooLong_ = true;
    return;
  }
  Append(recording_, static_cast<uint16_t>(answers_ | (drawn ? AnswerDrawn : 0)));
  if (recording_.frameCount % kCheckpointFrames == 0) {
    recording_.checkpoints.push_back(RunDigest(run));
  }
}

void Session::EndOfLiveRun(const CGame& game, const RunState& run) {
  phase_ = Phase::Idle;
  if (!tooLong_) {
    recording_.finalPlayFrames = static_cast<uint32_t>(run.playFrames);
    recording_.finalDigest = RunDigest(run);
    // Moved once the final values are in, so LastRun() gives a complete recording. After a run
    // that was too long it is null, because RunStarted reset it.
    lastRun_ = std::move(recording_);
  }
  recording_ = Recording();
  tooLong_ = false;
  // Only a run that ends on the game-over screen can set a record: one ended
  // with F4 ends the program with it.
  if (game.scene == SceneGameOver) {
    KeepNewRecord(static_cast<uint32_t>(run.playFrames), LastRun());
  }
}

bool Session::EndOfRun(CGame& game, RunState& run) {
  // The checkpoints may agree and the run still part after the last of them: a recording of 130
  // frames whose replay ends at 125 fails here and gets a partedAt of 125.
  const bool asRecorded = game.scene != ScenePlay && frame_ == recording_.frameCount &&
                          static_cast<uint32_t>(run.playFrames) == recording_.finalPlayFrames &&
                          RunDigest(run) == recording_.finalDigest;
  if (!asRecorded && outcome_.partedAt == 0) outcome_.partedAt = frame_;
  outcome_.finished = true;
  outcome_.frames = frame_;
  outcome_.playFrames = run.playFrames;
  if (game.scene == SceneGameOver && ending_ != Ending::Stop) {
    // The phase stays Playing, so BeforeUpdate can count the game-over frames and then call
    // StopPlaying.
    gameOver_ = true;
    return false;
  }
  return StopPlaying(game, run);
}

bool Session::StopPlaying(CGame& game, RunState& run) {
  phase_ = Phase::Idle;
  gameOver_ = false;
  run.latches = liveLatches_;
  switch (ending_) {
    case Ending::Title:
      // Set whatever stopped the replay; if Escape is up, the next BeforeUpdate clears it.
      escapeHeld_ = true;
      return true;
    case Ending::Quit:
      game.scene = SceneQuit;
      break;
    case Ending::Stop:
      break;
  }
  return false;
}

PlayInput Session::InputForPlay(CDirectInput& input, bool pauseOnFocusLoss) {
  if (phase_ == Phase::Playing) return FromAnswers(answers_);
  PlayInput in = input.ReadPlay();
  // Masked before it is noted, so the recording holds whether the run really paused and a replay
  // does not depend on the watcher's setting.
  in.focusPause = in.focusPause && pauseOnFocusLoss;
  if (phase_ == Phase::Recording) answers_ |= Answers(in);
  return in;
}

}  // namespace replay
