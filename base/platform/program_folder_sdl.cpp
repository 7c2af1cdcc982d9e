/*
 * Copies SDL's base path into a string, adding the final slash if absent.
 */
#include <SDL.h>

#include "base/platform/program_folder.h"

namespace platform {

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return "./";
  std::string folder = base;
  SDL_free(base);
  // Emptiness is tested first because back() on an empty string is undefined.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace platform
