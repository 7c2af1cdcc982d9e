#include "sound/direct_sound.h"
#include "sound/platform/audio.h"

void CDirectSound::PlaySound(const char* fileName) {
  if (effectsMuted) return;
  int index = FindSlot(fileName);
  if (index < 0) {
    if (LoadWave(fileName) != 0) return;
    index = FindSlot(fileName);
  }
  CDirectSoundBuffer& slot = slots[index];
  slot.requestedThisFrame = true;
  if (slot.playedThisFrame) return;

  if (!slot.buffer->IsPlaying()) {
    // A silent buffer is new or has played to its end: it sounds from its start.
    slot.buffer->Play();
    slot.playedThisFrame = true;
    return;
  }

  // Still sounding: an overlapping copy in another slot, or nothing when none
  // is free. The source's mark stays clear, so each such request adds a copy.
  const int copy = FindFreeSlot(true);
  if (copy < 0) return;
  std::shared_ptr<audio::Buffer> duplicate = device->Duplicate(*slot.buffer, copy);
  if (!duplicate) return;
  CDirectSoundBuffer& target = slots[copy];
  target.buffer = std::move(duplicate);
  target.name = kDuplicateSlotName;
  target.buffer->Play();
  target.playedThisFrame = true;
}

void CDirectSound::ClearPlayedMarks() {
  for (CDirectSoundBuffer& slot : slots) {
    slot.playedThisFrame = false;
    slot.requestedThisFrame = false;
  }
}
