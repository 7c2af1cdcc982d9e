/*
 * Keeps the record and the replay of its run matched, in memory and on disk. The shared number
 * `record` decides: a replay from disk stays only if its finalPlayFrames equals it. KeepNewRecord
 * first takes in a better stored record, then updates memory, then the files, so a failed save
 * still leaves the run playable.
 */
#include "replay/record_replay.h"

#include <cstdio>

#include "base/platform/files.h"
#include "base/platform/storage.h"
#include "base/texts.h"
#include "game/record.h"

namespace replay {

std::optional<Recording> recordReplay;

namespace {
// As the record's: the player hears once that its replay is not kept.
bool unsavedReported = false;
}  // namespace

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
  // A member of a local is not moved implicitly; without std::move the recording would be copied.
  return std::move(decoded.recording);
}

void LoadRecordReplay() {
  std::string ignored;
  recordReplay = ReadReplayFile(kReplayFileName, ignored);
  if (recordReplay && recordReplay->finalPlayFrames != record) recordReplay.reset();
}

void TakeBetterStoredRecord() {
  uint32_t stored = 0;
  // An equal stored record returns too, so a replay held only in memory is not dropped for the
  // file's.
  if (!ReadStoredRecord(stored) || stored <= record) return;
  record = stored;
  LoadRecordReplay();
}

void KeepNewRecord(uint32_t playFrames, const Recording* run) {
  // Must precede the comparison: with `record` 500, 700 stored and a run of 600, `record` becomes
  // 700 and the run is turned away.
  TakeBetterStoredRecord();
  // An equal time is not a new record.
  if (playFrames <= record) return;
  record = playFrames;
  if (!run) {
    recordReplay.reset();
    SaveRecord();
    return;
  }
  recordReplay = *run;
  platform::StagedFile stagedRecord;
  if (!StageRecord(stagedRecord)) return;
  const std::vector<uint8_t> bytes = EncodeReplay(*run);
  platform::StagedFile stagedReplay;
  // A failure here is only remembered, since the record is saved even without its replay; `saved`
  // carries it to the report below.
  const platform::ReplaceOutcome staged =
      platform::StageFile(kReplayFileName, bytes.data(), bytes.size(), stagedReplay);
  if (!PutRecordInPlace(stagedRecord)) return;
  const platform::ReplaceOutcome saved =
      staged.Done() ? platform::PutInPlace(stagedReplay) : staged;
  platform::KeepSavedFiles();
  if (!saved.Done() && !unsavedReported) {
    unsavedReported = true;
    std::fprintf(stderr, Say(Text::ReplayUnsaved), kReplayFileName,
                 WhyUnsaved(saved, kReplayFileName, "replay").c_str());
  }
}

void ResetRecordReplay() {
  recordReplay.reset();
  unsavedReported = false;
}

}  // namespace replay
