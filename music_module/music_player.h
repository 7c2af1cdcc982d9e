#pragma once
#include <cstdint>

// The player object that the music module's factory CreateVox returns. The
// order of the virtual operations is the module's interface: the game calls
// them by their place in the table, so never reorder or remove one.
class MusicPlayer {
 public:
  virtual int OpenTrack(const char* fileName) = 0;  // 0
  virtual int StartTrack() = 0;                     // 1
  virtual int StopTrack() = 0;                      // 2
  virtual int CloseTrack() = 0;                     // 3
  virtual int SetVolume(int32_t level) = 0;         // 4: 0 silent .. 10 full
  virtual int PauseTrack() = 0;                     // 5
  virtual int ResumeTrack() = 0;                    // 6
  virtual int IsPlaying() = 0;                      // 7
  virtual int SetLooping(int32_t on) = 0;           // 8
  virtual int DeletePlayer() = 0;                   // 9: the last call on the player
  virtual float GetPosition() = 0;                  // 10: seconds from the start
  virtual float GetLength() = 0;                    // 11: seconds
  virtual int SetPosition(float seconds) = 0;       // 12
  // 13: the player's own share of every level SetVolume gives, 0 silent ..
  // 100 as given (config.ini's MusicVolume); a silent track still plays.
  virtual int SetMixLevel(int32_t percent) = 0;
  // 14: readies a track that is not playing, without a sound, so that the
  // next StartTrack starts it at once.
  virtual int PrepareTrack() = 0;

 protected:
  ~MusicPlayer() = default;
};

// The factory's name and type, looked up in the module by the game.
#define VOX_FACTORY_NAME "CreateVox"
extern "C" {
typedef MusicPlayer* (*CreateVoxFn)();
}
