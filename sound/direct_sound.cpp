/*
 * Keeps up to 32 loaded sounds in slots, found again by file name. LoadWave looks for the name,
 * takes a slot from FindFreeSlot, reads the WAV file and has the device make a buffer for that
 * slot's index, so Initialize must have opened the device first.
 */
#include "sound/direct_sound.h"

#include <cstdint>
#include <vector>

#include "base/file_name.h"
#include "base/platform/program_folder.h"
#include "sound/platform/audio.h"
#include "sound/wave_file.h"

CDirectSound::CDirectSound() : programFolder(platform::ProgramFolder()) {}

// Buffers first, then the device; the slot objects go last, with the members.
CDirectSound::~CDirectSound() {
  ReleaseAll();
  device.reset();
}

int CDirectSound::Initialize() {
  int result = 0;
  device = audio::Device::Open(kSoundSlotCount, result, failure);
  if (result != 0) return result;
  for (CDirectSoundBuffer& slot : slots) {
    slot.name.clear();
    slot.playedThisFrame = false;
    slot.requestedThisFrame = false;
  }
  return 0;
}

int CDirectSound::FindSlot(const char* fileName) const {
  for (int i = 0; i < kSoundSlotCount; ++i) {
    if (slots[i].name == fileName) return i;
  }
  return -1;
}

// Tries unnamed slots, then slots without a buffer, and only then gives up a sound that is no
// longer playing. An evicted file loses its name, so it must be loaded again before FindSlot finds
// it; -1 means that no slot could be given up.
int CDirectSound::FindFreeSlot(bool forDuplicate) {
  for (int i = 0; i < kSoundSlotCount; ++i) {
    if (slots[i].name.empty()) return i;
  }
  for (int i = 0; i < kSoundSlotCount; ++i) {
    if (!slots[i].buffer) return i;
  }
  // A load may evict any finished sound; a duplicate only a finished duplicate.
  for (int i = 0; i < kSoundSlotCount; ++i) {
    CDirectSoundBuffer& slot = slots[i];
    // Both passes above found nothing, so every slot has a buffer here and needs no null check.
    if (slot.buffer->IsPlaying()) continue;
    if (forDuplicate && slot.name != kDuplicateSlotName) continue;
    slot.buffer.reset();
    slot.name.clear();
    return i;
  }
  return -1;
}

int CDirectSound::LoadWave(const char* fileName) {
  if (FindSlot(fileName) >= 0) return WaveLoaded;
  const int index = FindFreeSlot(false);
  if (index < 0) return WaveNoFreeSlot;

  WaveFormat format;
  std::vector<uint8_t> samples;
  if (const WaveResult read = ReadWaveFile(SoundPath(fileName, programFolder), format, samples);
      read != WaveLoaded) {
    return read;
  }
  if (!device) return WaveNoBuffer;
  // A rate beyond int is no rate a sound card takes: passed on as 0, refused.
  const int rate = format.samplesPerSec > INT32_MAX ? 0 : static_cast<int>(format.samplesPerSec);
  const audio::PcmFormat pcm{format.channels, rate, format.bitsPerSample, format.blockAlign};
  std::shared_ptr<audio::Buffer> buffer =
      device->CreateBuffer(index, pcm, samples.data(), samples.size());
  if (!buffer) return WaveNoBuffer;

  // The slot is named only once its buffer exists, so a failed load is not taken for a loaded file
  // next time.
  CDirectSoundBuffer& slot = slots[index];
  slot.buffer = std::move(buffer);
  slot.name = fileName;
  slot.playedThisFrame = false;
  slot.requestedThisFrame = false;
  return WaveLoaded;
}

void CDirectSound::ReleaseAll() {
  for (CDirectSoundBuffer& slot : slots) {
    slot.buffer.reset();
    slot.name.clear();
  }
}

void CDirectSound::SetEffectVolume(int percent) {
  if (device) device->SetEffectLevel(percent);
}
