/*
 * Loads and frees the title's texture, with game.titleImage as the mark: a name while it is
 * loaded, empty otherwise.
 */
#include "screens/title_image.h"

#include <cstdio>

#include "base/app_context.h"
#include "base/game_files.h"
#include "graphics/direct_graphics.h"

void LoadTitleImage(CGame& game) {
  std::snprintf(game.titleImage, sizeof game.titleImage, "%s", kTitleImage);
  // Without its image the title runs on a black background.
  if (!appContext.graphics->TryLoadTexture(game.titleImage)) game.titleImage[0] = '\0';
}

void UnloadTitleImage(CGame& game) {
  if (game.titleImage[0] != '\0') appContext.graphics->UnloadTexture(game.titleImage);
  // Emptied so that a second call unloads nothing.
  game.titleImage[0] = '\0';
}
