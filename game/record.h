#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t kDefaultRecord = 600;

// The best survival time, in play frames.
extern uint32_t record;

// The record file, in the current directory. A save writes score.dat.tmp
// beside it first and renames that over it.
constexpr const char* kRecordFileName = "score.dat";

// Anything but a readable regular file gives kDefaultRecord; reading never blocks.
void LoadRecord();
// Leaves score.dat holding either the old or the new record, whatever fails.
// A link is followed and its target replaced; a write-protected file keeps its
// record; in a folder that takes no new file, score.dat is written in place.
// The first save that cannot keep the record says so on stderr. True when
// score.dat now holds the new record.
bool SaveRecord();
// The record and the save's report back as at program start.
void ResetRecord();
// "%02d:%02d.%02d": minutes (wrapping at 60), seconds, frame within the second.
std::string FormatTime(uint32_t frames);
