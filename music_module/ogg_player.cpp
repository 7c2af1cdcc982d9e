#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/file_name.h"
#include "base/platform/files.h"
#include "base/platform/program_folder.h"
#include "music_module/music_player.h"

namespace {

// Plays one Ogg track through the mixer that the game's sound object opened.
// Decoding runs inside SDL_mixer, so once the track is freed no code of this
// module is left running and the module can be unloaded.
class OggPlayer final : public MusicPlayer {
 public:
  int OpenTrack(const char* fileName) override {
    CloseTrack();
    trackName_ = fileName ? fileName : "";
    return fileName ? LoadTrack() : -1;
  }

  int StartTrack() override {
    // A track that was not there when it was named (a page fetches the
    // music while the logo runs) is opened once it is asked to play.
    if (!music_ && !trackName_.empty()) LoadTrack();
    if (!music_) return -1;
    if (Mix_PlayMusic(music_, looping_ ? -1 : 1) != 0) return -1;
    Mix_VolumeMusic(MixerVolume());
    if (startSeconds_ > 0) Mix_SetMusicPosition(startSeconds_);
    return 0;
  }

  int StopTrack() override {
    if (Owns()) Mix_HaltMusic();
    return 0;
  }

  int CloseTrack() override {
    if (!music_) return 0;
    Mix_FreeMusic(music_);  // halts it first when it is the one playing
    music_ = nullptr;
    prepared_ = false;
    return 0;
  }

  int SetVolume(int32_t level) override {
    volume_ = std::clamp<int32_t>(level, 0, 10);
    if (Owns()) Mix_VolumeMusic(MixerVolume());
    return 0;
  }

  int PauseTrack() override {
    if (Owns()) Mix_PauseMusic();
    return 0;
  }

  int ResumeTrack() override {
    if (Owns()) Mix_ResumeMusic();
    return 0;
  }

  int IsPlaying() override { return Owns() && !Mix_PausedMusic() ? 1 : 0; }

  int SetLooping(int32_t on) override {
    looping_ = on != 0;
    return 0;
  }

  int DeletePlayer() override {
    CloseTrack();
    delete this;
    return 0;
  }

  float GetPosition() override {
    return Owns() ? static_cast<float>(std::max(0.0, Mix_GetMusicPosition(music_))) : 0.0f;
  }

  float GetLength() override {
    return music_ ? static_cast<float>(std::max(0.0, Mix_MusicDuration(music_))) : 0.0f;
  }

  int SetMixLevel(int32_t percent) override {
    mixLevel_ = std::clamp<int32_t>(percent, 0, 100);
    if (Owns()) Mix_VolumeMusic(MixerVolume());
    return 0;
  }

  // The mixer's first start of a track sets up its decoder, which takes
  // longer than drawing a frame: started once here, paused at once at no
  // volume and halted, so that nothing of it reaches the output, it costs
  // the frame that starts the music nothing of that.
  int PrepareTrack() override {
    if (!music_ && !trackName_.empty()) LoadTrack();
    if (!music_) return -1;
    if (prepared_ || Mix_PlayingMusic()) return 0;
    const int volume = Mix_VolumeMusic(-1);
    Mix_VolumeMusic(0);
    if (Mix_PlayMusic(music_, 1) == 0) {
      Mix_PauseMusic();
      Mix_HaltMusic();
      Mix_ResumeMusic();
    }
    Mix_VolumeMusic(volume);
    prepared_ = true;
    return 0;
  }

  // Where the next StartTrack begins (0 = the beginning); moves a playing track too.
  int SetPosition(float seconds) override {
    startSeconds_ = std::max(0.0f, seconds);
    if (Owns()) Mix_SetMusicPosition(startSeconds_);
    return 0;
  }

 private:
  ~OggPlayer() = default;

  int LoadTrack() {
    const std::string path = SoundPath(trackName_.c_str(), platform::ProgramFolder());
    // Only a regular file: a FIFO would wait for a writer, and a device
    // would be read for ever.
    std::FILE* file = platform::OpenRegularFile(path.c_str());
    if (!file) return -1;
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
      std::fclose(file);
      return -1;
    }
    // Only the Ogg decoder sees the file: guessing the format by content would
    // hand a damaged file to every other decoder the mixer carries.
    music_ = Mix_LoadMUSType_RW(stream, MUS_OGG, 1);
    return music_ ? 0 : -1;
  }

  // The mixer has one music stream, and this player is the game's only user of it.
  bool Owns() const { return music_ && Mix_PlayingMusic(); }
  // Full volume is three eighths of the mixer's range: the effects play over
  // the music in the same output, and together they must not clip. A mix
  // level of 100 leaves every level as it is.
  int MixerVolume() const { return volume_ * (MIX_MAX_VOLUME * 3 / 8) * mixLevel_ / 1000; }

  Mix_Music* music_ = nullptr;
  std::string trackName_;  // as the game named it, opened or not
  float startSeconds_ = 0.0f;
  int32_t volume_ = 10;
  int32_t mixLevel_ = 100;
  bool looping_ = true;
  bool prepared_ = false;  // started once since it was opened
};

}  // namespace

extern "C" __attribute__((visibility("default"))) MusicPlayer* CreateVox() { return new OggPlayer; }
