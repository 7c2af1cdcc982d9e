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
// Right after SaveRecord: the new record's run (none: it was too long to
// keep) becomes the record's replay. Only when score.dat was saved does it
// replace score.rpl, by the rule score.dat is saved by, so the file always
// matches the record score.dat keeps. A failure to write it leaves the old
// file, which then no longer matches the record, and stays silent; the replay
// still plays from memory until the program ends.
void SaveRecordReplay(const Recording* run, bool recordSaved);

// A replay file read and checked; `error` says why not, when it fails.
std::optional<Recording> ReadReplayFile(const std::string& path, std::string& error);

}  // namespace replay
