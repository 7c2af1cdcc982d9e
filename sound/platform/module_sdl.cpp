/*
 * Loads shared modules and finds their symbols through SDL. The error text is written only on
 * failure, so success leaves the caller's string untouched.
 */
#include <SDL.h>

#include "sound/platform/module.h"

namespace platform {

void* LoadModule(const std::string& path, std::string& error) {
  void* module = SDL_LoadObject(path.c_str());
  if (!module) error = SDL_GetError();
  return module;
}

void* FindModuleSymbol(void* module, const char* name, std::string& error) {
  void* symbol = SDL_LoadFunction(module, name);
  if (!symbol) error = SDL_GetError();
  return symbol;
}

void UnloadModule(void* module) { SDL_UnloadObject(module); }

}  // namespace platform
