#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/key.h"
#include "tests/support/fake_frame_timing.h"
#include "tests/support/script_joystick.h"
#include "tests/support/temp_folder.h"

class CApprication;
class CDirectGraphics;
class CDirectInput;
class CDirectSound;
class CGame;

namespace harness {

struct Options {
  bool joystick = false;
  // The system's pads through SDL (virtual ones in tests) in place of the
  // scripted one.
  bool systemPads = false;
  // The standard generator's seed, which places the stars.
  unsigned starSeed = 1;
  uint32_t record = 600;
  // Folder with data\chara.dds, data\light.dds, data\font.dds; empty: the
  // built game's data.
  std::string imageFolder;
  // The 16-bit back buffer of full screen with BIT 0.
  bool sixteenBits = false;
};

// The frames of the square loop: a turn every 75 frames, from `from` + 75 to
// before `from` + `until`. Started with a run, the figure runs a 150-pixel
// square around its start and, on the default seeds, meets neither a ball nor
// its own live trail before the countdown runs out.
std::vector<int> SquareLoopTurns(int from = 0, int until = 1200);

// A fingerprint of everything a run's future depends on: the scene, the
// slowness mark and the frame rate, the run's clocks, pause and stars, the
// figure, every block, the latches and the generator's state.
uint64_t StateDigest();

// The game on the off-screen software renderer, the dummy audio driver, a
// scripted keyboard and a fake clock, set up in appContext for its lifetime.
class Harness {
 public:
  explicit Harness(Options options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Script: `key` is held in the frames from..to-1 (frame numbers count the
  // calls of Frame from 0).
  void Hold(Key key, int from, int to);
  // The square loop on Z, each turn a tap held for one frame.
  void SquareLoop(int from = 0, int until = 1200);
  // One CGame::Frame with the keys of the script; its result.
  int Frame();
  // Starts a run as the title screen leaves it (SceneStart: the frame driver
  // calls StartRun) and runs that first frame. From then on, frame n runs the
  // play update that sees playFrames == n, as long as nothing pauses.
  void StartPlay();
  // Frames until the scene leaves ScenePlay or `limit` frames have run.
  void RunWhilePlaying(int limit);

  int frame() const { return frame_; }
  // The game asked for the effect in the last frame. Whether it started in
  // its own slot or in a copy depends on the mixer's real time, which a
  // scripted game runs far ahead of; the request does not.
  bool Played(const char* name) const;
  uint32_t Pixel(int x, int y) const;

  FakeFrameTiming timing;
  ScriptJoystick* joystick = nullptr;  // null with systemPads
  CGame& game;
  CApprication* app = nullptr;
  CDirectGraphics* graphics = nullptr;
  CDirectInput* input = nullptr;
  CDirectSound* sound = nullptr;

 private:
  struct Held {
    Key key;
    int from, to;
  };
  std::vector<Held> script_;
  std::vector<bool> keysDown_;
  int frame_ = 0;
  std::filesystem::path previousDir_;
  std::optional<TempFolder> workDir_;
};

}  // namespace harness
