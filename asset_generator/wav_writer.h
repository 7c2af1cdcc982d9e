#pragma once
#include <string>
#include <vector>

// 16-bit PCM mono RIFF/WAVE with a plain 16-byte "fmt " chunk right after the
// form type, then "data". Samples are -1..1.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
