#pragma once
#include <string>

class MusicPlayer;

// Holds the music module (loaded during static construction) and its player.
class CVoxOgg {
 public:
  // Loads kMusicModuleName from the program's folder.
  CVoxOgg();
  explicit CVoxOgg(const std::string& modulePath);
  // Closes the player's track and deletes the player, then unloads the module.
  virtual ~CVoxOgg();

  CVoxOgg(const CVoxOgg&) = delete;
  CVoxOgg& operator=(const CVoxOgg&) = delete;

  // Looks up CreateVox and stores its player; without module, factory or
  // player the game runs without music, which is said once on stderr.
  void CreatePlayer();

  bool musicOff = false;
  // Null when the game runs without music: every caller checks it first.
  MusicPlayer* player = nullptr;
  void* library = nullptr;

 private:
  void ReportNoMusic(const std::string& reason);

  std::string modulePath_;
  std::string loadError_;
  bool reported_ = false;
};

extern CVoxOgg voxOgg;

// The module's file name, next to the program.
constexpr const char* kMusicModuleName = "libvox.so";
