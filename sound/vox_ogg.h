#pragma once

class MusicPlayer;

// Holds the music module (loaded during static construction) and its player.
class CVoxOgg {
 public:
  CVoxOgg();
  virtual ~CVoxOgg();

  CVoxOgg(const CVoxOgg&) = delete;
  CVoxOgg& operator=(const CVoxOgg&) = delete;

  // Looks up CreateVox and stores its player; without module, factory or
  // player the game runs without music, which is said once on stderr.
  void CreatePlayer();

  bool musicOff = false;
  MusicPlayer* player = nullptr;
  void* library = nullptr;
};

extern CVoxOgg voxOgg;

// The module's file name, next to the program.
constexpr const char* MusicModuleName = "libvox.so";
