#pragma once
#include <cstdint>
#include <optional>

#include "base/play_input.h"
#include "game/run_state.h"
#include "replay/replay_file.h"

class CDirectInput;
class CGame;

namespace replay {

// What a replay does once its run has ended.
enum class Ending {
  Title,  // shows the game-over screen for a while, then the title
  Quit,   // shows the game-over screen for a while, then ends the program
  Stop,   // stops at once (a check that draws nothing)
};

// How a replayed run compared with its recording.
struct Outcome {
  bool finished = false;  // the run ended, or the recording's frames ran out
  uint32_t partedAt = 0;  // first recorded frame whose state differs; 0: none did
  uint32_t frames = 0;    // play frames replayed
  int playFrames = 0;     // the replayed run's playFrames when it stopped
};

// Records every live run from the input of its play frames, and plays a
// recording back by giving the recorded input instead.
class Session {
 public:
  // Frame-driver hooks. BeforeUpdate comes after the input is polled;
  // AfterUpdate after the scene update and the draw-phase step, before the
  // draw; `updated` is the scene whose update ran. `drawn` says whether the
  // frame draws; a replay decides it for its play frames. Each is true when a
  // replay that ends on the title (Ending::Title) has just stopped: the caller
  // then takes the game from its game-over screen to the title.
  [[nodiscard]] bool BeforeUpdate(CGame& game, RunState& run);
  [[nodiscard]] bool AfterUpdate(CGame& game, RunState& run, int updated, bool& drawn);
  // While true, Escape stops the replay instead of ending the program.
  bool OwnsEscape() const { return phase_ == Phase::Playing || escapeHeld_; }

  // Starts playing `recording` with the run that the next StartRun begins.
  // A run began (StartRun): a replay's run takes its recorded latches and
  // guide, a live one is recorded from here.
  void RunStarted(RunState& run);
  void Play(const Recording& recording, Ending ending);
  // A replay is playing or showing its game over ("REPLAY" is shown).
  bool Replaying() const { return phase_ == Phase::Playing; }
  const Outcome& outcome() const { return outcome_; }

  // The last live run that ended, complete; none while a run is recorded,
  // or when the last one outgrew the file format.
  const Recording* LastRun() const { return lastRun_ ? &*lastRun_ : nullptr; }

  // The input a play frame runs on: a replay's recorded one, whatever the
  // watcher's window does, or the player's, which a recording notes; a lost
  // focus pauses a live run unless `pauseOnFocusLoss` is 0.
  PlayInput InputForPlay(CDirectInput& input, bool pauseOnFocusLoss);

  // Back to the state at program start.
  void Reset() { *this = Session(); }

 private:
  enum class Phase { Idle, Recording, Playing };

  // Both true when the replay stopped for the title.
  bool StopPlaying(CGame& game, RunState& run);
  bool EndOfRun(CGame& game, RunState& run);
  // A live run's play frame into its recording, and its end.
  void Record(bool drawn, const RunState& run);
  void EndOfLiveRun(const CGame& game, const RunState& run);

  Phase phase_ = Phase::Idle;
  Recording recording_;
  bool tooLong_ = false;  // the live run outgrew the file format: it keeps no replay
  std::optional<Recording> lastRun_;
  uint16_t answers_ = 0;  // the current play frame's, as the file holds them
  uint32_t frame_ = 0;    // play frames done
  std::size_t run_ = 0;
  uint32_t framesIntoRun_ = 0;

  Ending ending_ = Ending::Title;
  bool gameOver_ = false;  // the replayed run has ended on the game-over screen
  int gameOverFrames_ = 0;
  bool escapeHeld_ = false;
  Latches liveLatches_;  // the player's, kept while a replay's run has its own
  Outcome outcome_;
};

extern Session session;

}  // namespace replay
