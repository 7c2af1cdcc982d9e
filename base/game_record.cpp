/*
 * Starts the frame clock and random generator, and restores the game record's fields.
 */
#include "base/game_record.h"

#include <cstdlib>

#include "base/app_context.h"
#include "base/application.h"

CGame::CGame() = default;

CGame::~CGame() = default;

void CGame::StartClockAndSeed() {
  targetFps = 60;
  // One frame at 60 per second; appContext.app must already be set.
  appContext.app->RebaseClock(16.666666666666668);
  appContext.app->SeedRandom(static_cast<uint32_t>(std::rand() % 32767));
}

void CGame::Reset() {
  showFps = 0;
  ballMarks = 0;
  pauseOnFocusLoss = 1;
  scene = 0;
  slowWarning = false;
  logoLevel = 0;
  logoY = 0;
  startSeed = 151;
  targetFps = 0;
  titleImage[0] = '\0';
}
