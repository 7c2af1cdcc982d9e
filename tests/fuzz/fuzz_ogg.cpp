// The music from any file: the music module opens the track and plays it to
// its end, through the mixer that the sound object opened, as in the game.
// The mixer writes to the disk driver without delay, so a track decodes as
// fast as the machine can.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>

#include "base/game_files.h"
#include "music_module/music_player.h"
#include "sound/direct_sound.h"
#include "tests/fuzz/scratch_file.h"

extern "C" MusicPlayer* CreateVox();

namespace {
CDirectSound* sound = nullptr;
MusicPlayer* player = nullptr;
// A longer piece is stopped: that bounds the time per input, while a decoder
// that never returns still blocks the stop and shows as a hang.
constexpr Uint32 kMaxPlayMs = 500;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDir();
  mkdir("data", 0700);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  sound = new CDirectSound;
  if (sound->Initialize() != 0) std::abort();
  player = CreateVox();
  if (!player) std::abort();
  player->SetLooping(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile("data/bgm01.ogg", data, size);
  const int opened = player->OpenTrack(kMusicFile);
  if (opened != 0 && opened != -1) std::abort();

  // What the game asks when a game begins.
  player->SetPosition(0.0f);
  player->SetVolume(10);
  const int started = player->StartTrack();
  if (opened != 0 && (started == 0 || player->IsPlaying())) std::abort();
  player->GetLength();

  const Uint32 start = SDL_GetTicks();
  while (player->IsPlaying() && SDL_GetTicks() - start < kMaxPlayMs) SDL_Delay(1);
  player->StopTrack();
  player->CloseTrack();
  return 0;
}
