#pragma once

enum Scene {
  SceneStart = 0,
  ScenePlay = 1,
  SceneGameOver = 4,
  SceneTitle = 5,
  SceneLogo = 10,
  SceneSettings = 20,
  SceneQuit = 99,
};

// The game record: the scene machine and the values of a game that every
// scene handler shares. One instance, in static storage (AppContext::game).
class CGame {
 public:
  CGame();
  virtual ~CGame();

  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  // Game set-up, once at start-up (app/game_setup.cpp: it loads what every
  // subsystem needs). A texture that fails to load shows its box and ends the
  // process with status 255.
  void Init();
  // The frame clock at the target rate and the generator seeded from the
  // standard generator. Start-up calls it before Init, once the first frame
  // can be shown; a scripted game calls it too.
  void StartClockAndSeed();
  // Every field as its initialiser gives it, as at program start.
  void Reset();
  // One frame: 0 to go on, nonzero to end the program. The frame driver's
  // (app/frame_driver.cpp), which runs every scene.
  int Frame();

  int showFps = 0;
  // Nonzero (config.ini's BallMarks): every orange ball carries a dark cross.
  int ballMarks = 0;
  int pauseOnFocusLoss = 1;  // PauseOnFocusLoss of config.ini
  int scene = 0;
  bool slowWarning = false;
  int logoLevel = 0;
  int logoY = 0;
  int startSeed = 151;
  int targetFps = 0;
  char titleImage[256] = {};
};
