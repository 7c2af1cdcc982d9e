#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t DefaultRecord = 600;

// The best survival time, in play frames.
extern uint32_t record;

void LoadRecord();
void SaveRecord();
// "%02d:%02d.%02d": minutes (wrapping at 60), seconds, frame within the second.
std::string FormatTime(uint32_t frames);
