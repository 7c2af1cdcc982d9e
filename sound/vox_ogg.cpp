#include "sound/vox_ogg.h"

#include <cstdio>

#include "base/platform/program_folder.h"
#include "base/static_order.h"
#include "music_module/music_player.h"
#include "sound/platform/module.h"

CVoxOgg voxOgg VINDREL_STATIC_VOX;

CVoxOgg::CVoxOgg() : CVoxOgg(platform::ProgramFolder() + kMusicModuleName) {}

CVoxOgg::CVoxOgg(const std::string& modulePath) : modulePath_(modulePath) {
  library = platform::LoadModule(modulePath_, loadError_);
}

CVoxOgg::~CVoxOgg() {
  // The player is the module's code: it is done before the module goes.
  if (player) {
    player->CloseTrack();
    player->DeletePlayer();
    player = nullptr;
  }
  if (library) platform::UnloadModule(library);
}

void CVoxOgg::CreatePlayer() {
  // An existing player is kept. After a failure another call repeats the symbol lookup, but never
  // the loading of the module.
  if (player) return;
  if (!library) return ReportNoMusic("the module did not load (" + loadError_ + ")");
  std::string error;
  auto factory =
      reinterpret_cast<CreateVoxFn>(platform::FindModuleSymbol(library, VOX_FACTORY_NAME, error));
  if (!factory) return ReportNoMusic("it has no " VOX_FACTORY_NAME " (" + error + ")");
  player = factory();
  if (!player) ReportNoMusic(VOX_FACTORY_NAME " gave no player");
}

// The game goes on silently; one line says why, however often it is asked.
void CVoxOgg::ReportNoMusic(const std::string& reason) {
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "vindrel: no music from %s: %s; the game runs without music\n",
               modulePath_.c_str(), reason.c_str());
}
