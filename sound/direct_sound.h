#pragma once
#include <array>
#include <memory>
#include <string>

namespace audio {
class Device;
class Buffer;
}  // namespace audio

constexpr int kSoundSlotCount = 32;
// The name every duplicate slot carries, so FindSlot never finds one for a file.
constexpr const char* kDuplicateSlotName = "DupeWave";

// One effect slot: a buffer loaded from a WAV file (known by its name), a
// duplicate ("DupeWave"), or nothing.
class CDirectSoundBuffer {
 public:
  virtual ~CDirectSoundBuffer() = default;
  std::shared_ptr<audio::Buffer> buffer;
  std::string name;
  bool playedThisFrame = false;
  // The game asked for this file's sound in this frame, whether it started
  // here, in a copy, or nowhere for want of a slot. Which of those happens
  // depends on how far the mixer has played in real time; that it was asked
  // for does not, so a scripted game counts its effects by this mark.
  bool requestedThisFrame = false;
};

// The sound device with its 32 effect slots.
class CDirectSound {
 public:
  CDirectSound();
  virtual ~CDirectSound();

  CDirectSound(const CDirectSound&) = delete;
  CDirectSound& operator=(const CDirectSound&) = delete;

  // 0 success; 1 the audio device could not be opened; 2 the mixer refused
  // its channels. `failure` then says why, in the platform's words.
  int Initialize();
  // A WaveResult (sound/wave_file.h); the game only tests it for WaveLoaded.
  int LoadWave(const char* fileName);
  int FindSlot(const char* fileName) const;
  int FindFreeSlot(bool forDuplicate);
  void ReleaseAll();

  void PlaySound(const char* fileName);
  // The effects' level in percent of the game's own (SoundVolume), 0 to 100.
  void SetEffectVolume(int percent);
  void ClearPlayedMarks();

  std::unique_ptr<audio::Device> device;
  std::array<CDirectSoundBuffer, kSoundSlotCount> slots;
  bool effectsMuted = false;
  std::string failure;
  // Where a sound that is not in the current folder is looked for, ending in
  // '/': next to the program, unless a test says otherwise.
  std::string programFolder;
};
