#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sound/direct_sound.h"
#include "sound/platform/audio.h"
#include "tests/sound/sound_files.h"

namespace {

// The dummy audio driver mixes in real time. So that no sound ends because the
// machine was slow, the tests keep every channel paused where it stands (a
// paused sound still sounds) and let one go on only to wait for its end.
const std::string kLong = wav::Tone(1, 8000, 8, 2.0);
const std::string kShort = wav::Tone(1, 8000, 8, 0.02);

class Slots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sound.Initialize(), 0);
    // SDL_mixer marks a paused channel with the tick count, which reads 0 in
    // the first millisecond after SDL starts: a pause then would not hold.
    while (SDL_GetTicks() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::string File(const std::string& name, const std::string& bytes) {
    return folder.Write(name, bytes);
  }
  // The game's request, with every channel then held where it is.
  void Play(const std::string& name) {
    sound.PlaySound(name.c_str());
    Mix_Pause(-1);
  }
  // Lets the slot's sound alone play on, and waits (however long it takes, up
  // to half a minute) until it has ended.
  bool PlaysToItsEnd(int slot) {
    Mix_Resume(slot);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Sounding(slot)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Loads n long sounds into slots 0..n-1 and returns their names.
  std::vector<std::string> LoadLong(int n, bool play) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      names.push_back(File("long" + std::to_string(i) + ".wav", kLong));
      EXPECT_EQ(sound.LoadWave(names.back().c_str()), 0);
      if (play) Play(names.back());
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
  Play(coin);
  Play(coin);
  EXPECT_TRUE(Sounding(0));
  EXPECT_TRUE(sound.slots[0].playedThisFrame);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(Slots, EachRequestForASoundingEffectStartsACopy) {
  const std::string coin = File("coin.wav", kLong);
  Play(coin);
  sound.ClearPlayedMarks();
  for (int i = 0; i < 3; ++i) Play(coin);
  EXPECT_EQ(Copies(), 3);
  for (int slot = 0; slot <= 3; ++slot) EXPECT_TRUE(Sounding(slot)) << slot;
  EXPECT_FALSE(sound.slots[0].playedThisFrame);
  EXPECT_TRUE(sound.slots[1].playedThisFrame);
  // Asked for all the same: a scripted game counts the request.
  EXPECT_TRUE(sound.slots[0].requestedThisFrame);
  EXPECT_FALSE(sound.slots[1].requestedThisFrame);

  // The next frame, source and copies still sounding: yet another copy.
  sound.ClearPlayedMarks();
  Play(coin);
  EXPECT_EQ(Copies(), 4);
  EXPECT_TRUE(Sounding(4));
  // The copies play the loaded file's own samples.
  EXPECT_EQ(sound.slots[4].buffer->SharedSamples(), sound.slots[0].buffer->SharedSamples());
}

TEST_F(Slots, FinishedSoundStartsAgainInItsOwnSlot) {
  const std::string pi = File("pi.wav", kShort);
  Play(pi);
  ASSERT_TRUE(PlaysToItsEnd(0));
  sound.ClearPlayedMarks();
  Play(pi);
  EXPECT_TRUE(Sounding(0));
  EXPECT_EQ(Copies(), 0);
}

TEST_F(Slots, AllSlotsSoundingRefuseNewNamesAndCopies) {
  const std::vector<std::string> names = LoadLong(kSoundSlotCount, true);
  const std::string extra = File("extra.wav", kLong);
  EXPECT_EQ(sound.LoadWave(extra.c_str()), 8);
  sound.ClearPlayedMarks();
  Play(extra);
  Play(names[5]);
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
  Play(names[6]);
  ASSERT_EQ(sound.FindSlot(names[6].c_str()), 6);
  ASSERT_TRUE(PlaysToItsEnd(6));

  // A copy may not take a finished loaded file...
  sound.ClearPlayedMarks();
  Play(names[0]);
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
  Play(pi);
  sound.ClearPlayedMarks();
  Play(pi);
  ASSERT_EQ(sound.slots[1].name, kDuplicateSlotName);
  std::vector<std::string> names;
  for (int i = 2; i < kSoundSlotCount; ++i) {
    names.push_back(File("long" + std::to_string(i) + ".wav", kLong));
    Play(names.back());
  }
  ASSERT_TRUE(PlaysToItsEnd(0));
  ASSERT_TRUE(PlaysToItsEnd(1));
  sound.ClearPlayedMarks();
  Play(names[0]);  // slot 2, sounding: its copy goes to slot 1
  EXPECT_EQ(sound.slots[1].name, kDuplicateSlotName);
  EXPECT_TRUE(Sounding(1));
  EXPECT_EQ(sound.slots[1].buffer->SharedSamples(), sound.slots[2].buffer->SharedSamples());
  EXPECT_EQ(sound.slots[0].name, pi);
}

TEST_F(Slots, CopyOutlivesItsEvictedSource) {
  // The copy still sounds once its source has ended and the source's slot is
  // taken, and plays the shared samples to their end.
  const std::string metal = File("metal.wav", wav::Tone(1, 8000, 8, 0.3));
  Play(metal);
  sound.ClearPlayedMarks();
  Play(metal);
  ASSERT_EQ(sound.slots[1].name, kDuplicateSlotName);
  const audio::Samples* shared = sound.slots[0].buffer->SharedSamples();
  for (int i = 2; i < kSoundSlotCount; ++i) {
    sound.LoadWave(File("idle" + std::to_string(i) + ".wav", kShort).c_str());
  }
  ASSERT_TRUE(PlaysToItsEnd(0));
  ASSERT_TRUE(Sounding(1)) << "the copy ended with its source";

  const std::string fresh = File("fresh.wav", kLong);
  ASSERT_EQ(sound.LoadWave(fresh.c_str()), 0);
  ASSERT_EQ(sound.FindSlot(fresh.c_str()), 0);
  EXPECT_TRUE(Sounding(1));
  EXPECT_EQ(sound.slots[1].buffer->SharedSamples(), shared);
  EXPECT_TRUE(PlaysToItsEnd(1));
}

TEST_F(Slots, MutedEffectsOpenNoFile) {
  sound.effectsMuted = true;
  const std::string coin = File("coin.wav", kLong);
  Play(coin);
  EXPECT_EQ(sound.FindSlot(coin.c_str()), -1);
  EXPECT_FALSE(Sounding(0));
}

// SoundVolume scales every channel, copies too; 0 is silent, yet the effect
// still plays in its slot as before, so nothing else about the game changes.
TEST_F(Slots, EffectVolumeScalesEveryChannelAndASilentEffectStillPlays) {
  const std::string coin = File("coin.wav", kLong);
  const std::pair<int, int> levels[] = {{100, MIX_MAX_VOLUME},
                                        {50, MIX_MAX_VOLUME / 2},
                                        {0, 0},
                                        {-20, 0},
                                        {250, MIX_MAX_VOLUME},
                                        {1, 1}};
  for (const auto& [percent, channel] : levels) {
    SCOPED_TRACE(percent);
    sound.SetEffectVolume(percent);
    for (int i = 0; i < kSoundSlotCount; ++i) ASSERT_EQ(Mix_Volume(i, -1), channel) << i;
  }
  sound.SetEffectVolume(0);
  Play(coin);
  sound.ClearPlayedMarks();
  Play(coin);
  EXPECT_EQ(sound.FindSlot(coin.c_str()), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(Slots, ReleaseAllSilencesAndEmptiesEverySlot) {
  LoadLong(4, true);
  sound.ClearPlayedMarks();
  Play(sound.slots[0].name);
  ASSERT_EQ(Mix_Playing(-1), 5);
  sound.ReleaseAll();
  for (const CDirectSoundBuffer& slot : sound.slots) {
    EXPECT_TRUE(slot.name.empty());
    EXPECT_EQ(slot.buffer, nullptr);
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
