#pragma once
#include <cstdint>
#include <string>

#include "base/platform/files.h"

constexpr uint32_t kDefaultRecord = 600;

// The best survival time, in play frames.
extern uint32_t record;

// The record file, in the current directory. A save writes score.dat.tmp
// beside it first and renames that over it.
constexpr const char* kRecordFileName = "score.dat";

// Anything but a readable regular file gives kDefaultRecord; reading never
// blocks. A score.dat that is there but cannot be read is never overwritten:
// the record it holds may be higher than any run of this game.
void LoadRecord();
// The record score.dat holds now, as LoadRecord reads it; false when it holds
// none that can be read.
bool ReadStoredRecord(uint32_t& stored);
// Leaves score.dat holding either the old or the new record, whatever fails.
// A link is followed and its target replaced; a write-protected file keeps its
// record; in a folder that takes no new file, score.dat is written in place.
// The first save that cannot keep the record says so on stderr. True when
// score.dat now holds the new record.
bool SaveRecord();
// SaveRecord in its two halves, for a file that goes with the record (its
// replay): the new record staged beside score.dat, then put in place. Each
// says, as SaveRecord does, when the record is not kept; the caller keeps the
// saved files (storage.h) once all are in place.
bool StageRecord(platform::StagedFile& staged);
bool PutRecordInPlace(platform::StagedFile& staged);
// Why a save of `what` ("record", ...) into `path` did not keep it, for the
// player; empty when it did.
std::string WhyUnsaved(const platform::ReplaceOutcome& outcome, const char* path, const char* what);
// The record and the save's report back as at program start.
void ResetRecord();
// "%02d:%02d.%02d": minutes (wrapping at 60), seconds, frame within the second.
std::string FormatTime(uint32_t frames);
