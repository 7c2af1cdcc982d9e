/*
 * Both commands read the recording first and return 2 when that fails. Verifying gets its outcome
 * straight from VerifyRecording; watching runs the whole game on the recording and afterwards
 * takes the outcome from the shared replay session. Either way a partedAt other than 0 is
 * described by the same sentence.
 */
#include "app/replay_commands.h"

#include <cstdio>

#include "app/entry.h"
#include "app/verify.h"
#include "base/counted.h"
#include "game/record.h"
#include "replay/record_replay.h"

namespace {

// The reason for a failure is printed here, so a caller that gets nothing back only has to return
// its status.
std::optional<replay::Recording> Read(const std::string& path) {
  std::string error;
  std::optional<replay::Recording> recording = replay::ReadReplayFile(path, error);
  if (!recording) std::fprintf(stderr, "vindrel: %s: %s\n", path.c_str(), error.c_str());
  return recording;
}

std::string Length(uint32_t frames) {
  return Counted(frames, "frame") + " (" + FormatTime(frames) + ")";
}

// Where the replayed run first differed from its recording, and how long each
// of the two came to.
std::string Parted(const std::string& path, const replay::Recording& recording,
                   const replay::Outcome& outcome) {
  return path + ": parted from its recording at frame " + std::to_string(outcome.partedAt) +
         " of " + std::to_string(recording.frameCount) + "; the replayed run came to " +
         Length(static_cast<uint32_t>(outcome.playFrames)) + ", the recorded one to " +
         Length(recording.finalPlayFrames);
}

}  // namespace

int VerifyReplayCommand(const std::string& path) {
  const std::optional<replay::Recording> recording = Read(path);
  if (!recording) return 2;
  const replay::Outcome outcome = replay::VerifyRecording(*recording);
  // 0 means the run never parted; any other value is the frame reported.
  if (outcome.partedAt == 0) {
    std::printf("%s: %s, ended as recorded\n", path.c_str(),
                Length(recording->finalPlayFrames).c_str());
    return 0;
  }
  // The verdict is this command's result, so it goes to stdout either way; read errors go to
  // stderr.
  std::printf("%s\n", Parted(path, *recording, outcome).c_str());
  return 1;
}

int WatchReplayCommand(const std::string& path) {
  const std::optional<replay::Recording> recording = Read(path);
  if (!recording) return 2;
  // The game gets a pointer to this function's own recording, which lives until the run is over.
  const int status = RunGame(&*recording);
  // Stopped by the watcher before its end, a replay has no verdict.
  const replay::Outcome& outcome = replay::session.outcome();
  // A failing status from the game is passed on before any verdict. Only a finished replay that
  // parted turns 0 into 1.
  if (status != 0 || !outcome.finished || outcome.partedAt == 0) return status;
  std::fprintf(stderr, "vindrel: %s\n", Parted(path, *recording, outcome).c_str());
  return 1;
}
