/*
 * Defines the shared appContext and resets its values, leaving the game's to CGame::Reset.
 */
#include "base/app_context.h"

#include "base/static_order.h"

AppContext appContext VINDREL_STATIC_CONTEXT;

void ResetAppContext() {
  appContext.config = GraphicsConfig();
  appContext.savedInputContext = false;
  appContext.quitRequested = false;
  appContext.game.Reset();
}
