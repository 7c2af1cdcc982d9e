#include "replay/record_replay.h"

#include "base/platform/files.h"
#include "game/record.h"

namespace replay {

std::optional<Recording> recordReplay;

std::optional<Recording> ReadReplayFile(const std::string& path, std::string& error) {
  // One byte past the largest replay, so that a longer file shows as too large.
  std::vector<uint8_t> bytes;
  switch (platform::ReadFirstBytes(path.c_str(), kMaxFileBytes + 1, bytes)) {
    case platform::ReadResult::Read:
      break;
    case platform::ReadResult::Missing:
      error = "no such file";
      return std::nullopt;
    case platform::ReadResult::NotARegularFile:
      error = "not a regular file";
      return std::nullopt;
    case platform::ReadResult::Failed:
      error = "it cannot be read";
      return std::nullopt;
  }
  Decoded decoded = DecodeReplay(bytes.data(), bytes.size());
  if (!decoded.ok) {
    error = decoded.error;
    return std::nullopt;
  }
  return std::move(decoded.recording);
}

void LoadRecordReplay() {
  std::string ignored;
  recordReplay = ReadReplayFile(kReplayFileName, ignored);
  if (recordReplay && recordReplay->finalPlayFrames != record) recordReplay.reset();
}

void SaveRecordReplay(const Recording* run, bool recordSaved) {
  if (!run) {
    recordReplay.reset();
    return;
  }
  recordReplay = *run;
  if (!recordSaved) return;
  const std::vector<uint8_t> bytes = EncodeReplay(*run);
  platform::ReplaceFile(kReplayFileName, bytes.data(), bytes.size());
}

}  // namespace replay
