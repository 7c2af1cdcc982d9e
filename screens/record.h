#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t DefaultRecord = 600;

// The best survival time, in play frames.
extern uint32_t record;

// The record file, in the current directory, and the scratch file that a save
// writes first and then renames over it.
constexpr const char* RecordFileName = "score.dat";
constexpr const char* RecordTempFileName = "score.dat.tmp";

void LoadRecord();
// Leaves score.dat holding either the old or the new record, whatever fails.
void SaveRecord();
// "%02d:%02d.%02d": minutes (wrapping at 60), seconds, frame within the second.
std::string FormatTime(uint32_t frames);
