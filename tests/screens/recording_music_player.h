/*
 * A MusicPlayer that plays nothing: each override turns its call into a line of text, and Note
 * appends it to one shared list. A test hands the object to the game code, then compares the list
 * with the calls it expects, order included.
 */
#pragma once
#include <string>
#include <vector>

#include "music_module/music_player.h"

// Stands in for the music module's player and keeps every call in order, with
// its argument where it has one.
class RecordingMusicPlayer final : public MusicPlayer {
 public:
  int OpenTrack(const char* fileName) override {
    return Note("OpenTrack " + std::string(fileName));
  }
  int StartTrack() override { return Note("StartTrack"); }
  int StopTrack() override { return Note("StopTrack"); }
  int CloseTrack() override { return Note("CloseTrack"); }
  int SetVolume(int32_t level) override { return Note("SetVolume " + std::to_string(level)); }
  int PauseTrack() override { return Note("PauseTrack"); }
  int ResumeTrack() override { return Note("ResumeTrack"); }
  // Answers 0 even after StartTrack, as no playing state is kept.
  int IsPlaying() override { return Note("IsPlaying"); }
  int SetLooping(int32_t on) override { return Note("SetLooping " + std::to_string(on)); }
  // Only noted; the object stays with whoever created it.
  int DeletePlayer() override { return Note("DeletePlayer"); }
  float GetPosition() override { return static_cast<float>(Note("GetPosition")); }
  float GetLength() override { return static_cast<float>(Note("GetLength")); }
  // std::to_string writes six decimals, so position 0 is noted as "SetPosition 0.000000".
  int SetPosition(float seconds) override { return Note("SetPosition " + std::to_string(seconds)); }
  int SetMixLevel(int32_t percent) override {
    return Note("SetMixLevel " + std::to_string(percent));
  }
  int PrepareTrack() override { return Note("PrepareTrack"); }

  std::vector<std::string> calls;

 private:
  // The 0 returned here is what every override answers.
  int Note(std::string call) {
    calls.push_back(std::move(call));
    return 0;
  }
};
