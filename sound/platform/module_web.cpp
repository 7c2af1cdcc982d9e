#include <cstring>

#include "music_module/music_player.h"
#include "sound/platform/module.h"

extern "C" MusicPlayer* CreateVox();

namespace platform {
namespace {

// A page loads no code at run time: the music module is linked into the
// program, and "loading" it finds it there under any name.
int linkedModule;

}  // namespace

void* LoadModule(const std::string&, std::string&) { return &linkedModule; }

void* FindModuleSymbol(void*, const char* name, std::string& error) {
  if (std::strcmp(name, VOX_FACTORY_NAME) == 0) return reinterpret_cast<void*>(&CreateVox);
  error = std::string("the linked music module has no ") + name;
  return nullptr;
}

void UnloadModule(void*) {}

}  // namespace platform
