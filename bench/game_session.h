#pragma once
// For the benchmarks that run the whole game in a real window: a working
// folder of their own (so a game over's record stays out of the build), the
// game started in it, and key taps from the script.
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/shutdown.h"
#include "app/startup.h"
#include "base/app_context.h"
#include "base/platform/program_folder.h"
#include "game/play_rules.h"
#include "game/run_state.h"
#include "input/direct_input.h"
#include "tests/support/temp_folder.h"

namespace bench {

// The built game folder: the argument if given, else build/game beside
// build/bench.
inline std::filesystem::path GameFolder(int argc, char** argv, int index) {
  return std::filesystem::absolute(argc > index ? std::filesystem::path(argv[index])
                                                : std::filesystem::path(platform::ProgramFolder()) /
                                                      "../game");
}

// Runs the game's start-up with the given renderer (and any further lines of
// config.ini) in a fresh folder that sees the game's data; ShutDown and the
// destructor undo both.
class GameSession {
 public:
  GameSession(const std::filesystem::path& gameFolder, int hardTl,
              const std::string& moreConfig = "")
      : gameFolder_(gameFolder) {
    try {
      work_.emplace();
    } catch (const std::exception&) {
      return;
    }
    std::filesystem::create_directory_symlink(gameFolder / "data", work_->Path() / "data");
    std::filesystem::current_path(work_->Path());
    std::ofstream("config.ini") << "[CONFIG]\nHARD_TL=" << hardTl << "\n" << moreConfig;
    StartUp(gameFolder.string() + "/");
  }
  ~GameSession() {
    if (!work_) return;
    ShutDown();
    std::filesystem::current_path(gameFolder_);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  bool started() const { return work_.has_value(); }

 private:
  std::filesystem::path gameFolder_;
  std::optional<TempFolder> work_;
};

inline void Tap(Key key) {
  appContext.input->KeyEvent(key, true);
  appContext.input->KeyEvent(key, false);
}

// A benchmark that measures play and must not see its run time out: the
// countdown back where a run starts it, once per frame.
inline void KeepRunGoing(RunState& run) { run.timer = kStartTimer; }

}  // namespace bench
