#pragma once
#include <string>
#include <vector>

// Ogg Vorbis (libvorbisenc, variable bit rate at the given quality) of a
// stereo piece; samples -1..1. The stream's serial number is fixed so that
// the same music always gives the same file.
bool WriteOgg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int sampleRate, float quality);
