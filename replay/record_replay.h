#pragma once
#include <optional>
#include <string>
#include <vector>

#include "replay/replay_file.h"

namespace replay {

// The record's replay, beside the record file in the current directory. A
// save writes score.rpl.tmp beside it first and renames that over it.
constexpr const char* kReplayFileName = "score.rpl";

// The replay of the run that holds the record; none when there is no such
// file, when it is damaged or when its run is not the record's.
extern std::optional<Recording> recordReplay;

// After LoadRecord: takes score.rpl when its run's length is the record.
void LoadRecordReplay();
// Another game over the same folder (a second tab of the browser's page) may
// have saved a better record since this one read it: a higher record in
// score.dat is taken, with its replay.
void TakeBetterStoredRecord();
// A live run ended on the game-over screen after `playFrames`: a time above
// the record is the new record, saved with `run` (none: too long to keep) as
// its replay, unless score.dat holds a better one by now (then that stands,
// with its own replay, as TakeBetterStoredRecord takes it). Both new files are written and flushed
// first and then renamed back to back, score.dat first, so a kill in between leaves the new record
// beside the old replay, which no longer matches it and is not offered. The
// replay goes to disk only with its record; one that cannot says so once on
// stderr and still plays from memory until the program ends.
void KeepNewRecord(uint32_t playFrames, const Recording* run);

// The record's replay and the save's report back as at program start.
void ResetRecordReplay();

// A replay file read and checked; `error` says why not, when it fails.
std::optional<Recording> ReadReplayFile(const std::string& path, std::string& error);

}  // namespace replay
