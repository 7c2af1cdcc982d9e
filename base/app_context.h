#pragma once
#include "base/game_record.h"
#include "base/graphics_config.h"

class CDirectInput;
class CDirectSound;
class CDirectGraphics;
class CApprication;
namespace platform {
struct Window;
}

// The process-wide record that ties the game together.
struct AppContext {
  GraphicsConfig config;
  CDirectInput* input = nullptr;
  CDirectSound* sound = nullptr;
  CDirectGraphics* graphics = nullptr;
  CApprication* app = nullptr;
  bool savedInputContext = false;  // input-method composition was detached at start-up
  platform::Window* mainWindow = nullptr;
  bool quitRequested = false;
  CGame game;
};

extern AppContext appContext;
// Every value of appContext as at program start, but the objects it points
// to, which belong to whoever set them up (the start-up, a test's harness).
void ResetAppContext();
