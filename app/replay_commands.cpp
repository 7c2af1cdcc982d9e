#include "app/replay_commands.h"

#include <cstdio>

#include "app/entry.h"
#include "app/verify.h"
#include "game/record.h"
#include "replay/record_replay.h"

namespace {

std::optional<replay::Recording> Read(const std::string& path) {
  std::string error;
  std::optional<replay::Recording> recording = replay::ReadReplayFile(path, error);
  if (!recording) std::fprintf(stderr, "vindrel: %s: %s\n", path.c_str(), error.c_str());
  return recording;
}

std::string Length(uint32_t frames) {
  return std::to_string(frames) + " frames (" + FormatTime(frames) + ")";
}

}  // namespace

int VerifyReplayCommand(const std::string& path) {
  const std::optional<replay::Recording> recording = Read(path);
  if (!recording) return 2;
  const replay::Outcome outcome = replay::VerifyRecording(*recording);
  if (outcome.partedAt == 0) {
    std::printf("%s: %s, ended as recorded\n", path.c_str(),
                Length(recording->finalPlayFrames).c_str());
    return 0;
  }
  std::printf(
      "%s: parted from its recording at frame %u of %u; the replayed run came to %s, "
      "the recorded one to %s\n",
      path.c_str(), outcome.partedAt, recording->frameCount,
      Length(static_cast<uint32_t>(outcome.playFrames)).c_str(),
      Length(recording->finalPlayFrames).c_str());
  return 1;
}

int WatchReplayCommand(const std::string& path) {
  const std::optional<replay::Recording> recording = Read(path);
  if (!recording) return 2;
  return RunGame(&*recording);
}
