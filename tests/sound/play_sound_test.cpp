#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound/direct_sound.h"
#include "sound/platform/audio.h"
#include "tests/sound/sound_files.h"

namespace {

// The dummy audio driver mixes in real time: a 2-second sound is still
// sounding throughout a test, a 20-ms one ends within a few mixer periods.
const std::string kLong = wav::Tone(1, 8000, 8, 2.0);
const std::string kShort = wav::Tone(1, 8000, 8, 0.02);

// Waits (not a timing check) until the condition holds, for at most 3 s.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class Slots : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sound.Initialize(), 0); }

  std::string File(const std::string& name, const std::string& bytes) {
    return folder.Write(name, bytes);
  }
  // Loads n long sounds into slots 0..n-1 and returns their names.
  std::vector<std::string> LoadLong(int n, bool play) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      names.push_back(File("long" + std::to_string(i) + ".wav", kLong));
      EXPECT_EQ(sound.LoadWave(names.back().c_str()), 0);
      if (play) sound.PlaySound(names.back().c_str());
    }
    return names;
  }
  bool Sounding(int slot) const {
    return sound.slots[slot].buffer && sound.slots[slot].buffer->IsPlaying();
  }
  int Copies() const {
    int n = 0;
    for (const CDirectSoundBuffer& slot : sound.slots) n += slot.name == kDuplicateSlotName;
    return n;
  }

  TempFolder folder;
  CDirectSound sound;
};

TEST_F(Slots, TwoRequestsForASilentEffectInOneFrameGiveOneSound) {
  const std::string coin = File("coin.wav", kLong);
  sound.PlaySound(coin.c_str());
  sound.PlaySound(coin.c_str());
  EXPECT_TRUE(Sounding(0));
  EXPECT_TRUE(sound.slots[0].playedThisFrame);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(Slots, EachRequestForASoundingEffectStartsACopy) {
  const std::string coin = File("coin.wav", kLong);
  sound.PlaySound(coin.c_str());
  sound.ClearPlayedMarks();
  for (int i = 0; i < 3; ++i) sound.PlaySound(coin.c_str());
  EXPECT_EQ(Copies(), 3);
  for (int slot = 0; slot <= 3; ++slot) EXPECT_TRUE(Sounding(slot)) << slot;
  EXPECT_FALSE(sound.slots[0].playedThisFrame);
  EXPECT_TRUE(sound.slots[1].playedThisFrame);
  // Asked for all the same: a scripted game counts the request.
  EXPECT_TRUE(sound.slots[0].requestedThisFrame);
  EXPECT_FALSE(sound.slots[1].requestedThisFrame);

  // The next frame, source and copies still sounding: yet another copy.
  sound.ClearPlayedMarks();
  sound.PlaySound(coin.c_str());
  EXPECT_EQ(Copies(), 4);
  EXPECT_TRUE(Sounding(4));
  // The copies play the loaded file's own samples.
  EXPECT_EQ(sound.slots[4].buffer->SharedSamples(), sound.slots[0].buffer->SharedSamples());
}

TEST_F(Slots, FinishedSoundStartsAgainInItsOwnSlot) {
  const std::string pi = File("pi.wav", kShort);
  sound.PlaySound(pi.c_str());
  ASSERT_TRUE(WaitFor([&] { return !Sounding(0); }));
  sound.ClearPlayedMarks();
  sound.PlaySound(pi.c_str());
  EXPECT_TRUE(Sounding(0));
  EXPECT_EQ(Copies(), 0);
}

TEST_F(Slots, AllSlotsSoundingRefuseNewNamesAndCopies) {
  const std::vector<std::string> names = LoadLong(kSoundSlotCount, true);
  const std::string extra = File("extra.wav", kLong);
  EXPECT_EQ(sound.LoadWave(extra.c_str()), 8);
  sound.ClearPlayedMarks();
  sound.PlaySound(extra.c_str());
  sound.PlaySound(names[5].c_str());
  EXPECT_EQ(sound.FindSlot(extra.c_str()), -1);
  EXPECT_EQ(Copies(), 0);
  EXPECT_TRUE(sound.slots[5].requestedThisFrame);  // asked for, though no slot was free
  for (int slot = 0; slot < kSoundSlotCount; ++slot) EXPECT_EQ(sound.slots[slot].name, names[slot]);
}

TEST_F(Slots, LoadEvictsTheFirstFinishedSlotWhateverItHeld) {
  std::vector<std::string> names = LoadLong(kSoundSlotCount, true);
  // Slot 6 becomes a short sound that plays to its end.
  sound.slots[6].buffer.reset();
  sound.slots[6].name.clear();
  names[6] = File("short.wav", kShort);
  sound.PlaySound(names[6].c_str());
  ASSERT_EQ(sound.FindSlot(names[6].c_str()), 6);
  ASSERT_TRUE(WaitFor([&] { return !Sounding(6); }));

  // A copy may not take a finished loaded file...
  sound.ClearPlayedMarks();
  sound.PlaySound(names[0].c_str());
  EXPECT_EQ(Copies(), 0);
  EXPECT_EQ(sound.slots[6].name, names[6]);

  // ...a load may, and a missing file still evicts before it fails.
  EXPECT_EQ(sound.LoadWave((folder.Path() / "missing.wav").c_str()), 1);
  EXPECT_TRUE(sound.slots[6].name.empty());
  EXPECT_EQ(sound.slots[6].buffer, nullptr);
  const std::string fresh = File("fresh.wav", kLong);
  EXPECT_EQ(sound.LoadWave(fresh.c_str()), 0);
  EXPECT_EQ(sound.FindSlot(fresh.c_str()), 6);
  EXPECT_EQ(sound.FindSlot(names[6].c_str()), -1);
}

TEST_F(Slots, CopyReusesOnlyAFinishedCopy) {
  const std::string pi = File("pi.wav", kShort);
  sound.PlaySound(pi.c_str());
  sound.ClearPlayedMarks();
  sound.PlaySound(pi.c_str());
  ASSERT_EQ(sound.slots[1].name, kDuplicateSlotName);
  std::vector<std::string> names;
  for (int i = 2; i < kSoundSlotCount; ++i) {
    names.push_back(File("long" + std::to_string(i) + ".wav", kLong));
    sound.PlaySound(names.back().c_str());
  }
  ASSERT_TRUE(WaitFor([&] { return !Sounding(0) && !Sounding(1); }));
  sound.ClearPlayedMarks();
  sound.PlaySound(names[0].c_str());  // slot 2, sounding: its copy goes to slot 1
  EXPECT_EQ(sound.slots[1].name, kDuplicateSlotName);
  EXPECT_TRUE(Sounding(1));
  EXPECT_EQ(sound.slots[1].buffer->SharedSamples(), sound.slots[2].buffer->SharedSamples());
  EXPECT_EQ(sound.slots[0].name, pi);
}

TEST_F(Slots, CopyOutlivesItsEvictedSource) {
  // Source and copy are 1 s long, the copy started half a second later: it
  // still sounds once the source has ended and its slot is taken.
  const std::string metal = File("metal.wav", wav::Tone(1, 8000, 8, 1.0));
  sound.PlaySound(metal.c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  sound.ClearPlayedMarks();
  sound.PlaySound(metal.c_str());
  ASSERT_EQ(sound.slots[1].name, kDuplicateSlotName);
  const audio::Samples* shared = sound.slots[0].buffer->SharedSamples();
  for (int i = 2; i < kSoundSlotCount; ++i) {
    sound.LoadWave(File("idle" + std::to_string(i) + ".wav", kShort).c_str());
  }
  ASSERT_TRUE(WaitFor([&] { return !Sounding(0); }));
  ASSERT_TRUE(Sounding(1)) << "the copy ended with its source";

  const std::string fresh = File("fresh.wav", kLong);
  ASSERT_EQ(sound.LoadWave(fresh.c_str()), 0);
  ASSERT_EQ(sound.FindSlot(fresh.c_str()), 0);
  EXPECT_TRUE(Sounding(1));
  EXPECT_EQ(sound.slots[1].buffer->SharedSamples(), shared);
}

TEST_F(Slots, MutedEffectsOpenNoFile) {
  sound.effectsMuted = true;
  const std::string coin = File("coin.wav", kLong);
  sound.PlaySound(coin.c_str());
  EXPECT_EQ(sound.FindSlot(coin.c_str()), -1);
  EXPECT_FALSE(Sounding(0));
}

TEST_F(Slots, ReleaseAllSilencesAndEmptiesEverySlot) {
  LoadLong(4, true);
  sound.ClearPlayedMarks();
  sound.PlaySound(sound.slots[0].name.c_str());
  ASSERT_EQ(Mix_Playing(-1), 5);
  sound.ReleaseAll();
  for (const CDirectSoundBuffer& slot : sound.slots) {
    EXPECT_TRUE(slot.name.empty());
    EXPECT_EQ(slot.buffer, nullptr);
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
