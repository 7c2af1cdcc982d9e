// Runs the built program itself: start-up failures end with their message and
// status 255, and a second copy is refused while the first runs on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class BuiltProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = GameDir() + "/vindrel";
    ASSERT_TRUE(fs::exists(program_)) << program_;
  }

  // Starts the program with its own runtime folder (where the lock lives) and
  // its output in `log`. `settings` are "NAME=value" to set or "NAME" to leave out.
  pid_t Start(const fs::path& log,
              const std::vector<std::string>& settings = {"SDL_VIDEODRIVER=dummy"}) {
    // The test's own environment (sanitizer settings among it), with the
    // settings, the dummy audio driver and a runtime folder of the test's own.
    std::vector<std::string> env;
    std::vector<std::string> replaced;
    for (const std::string& setting : settings) {
      replaced.push_back(setting.substr(0, setting.find('=')));
      if (setting.find('=') != std::string::npos) env.push_back(setting);
    }
    for (const std::string& fallback :
         {std::string("SDL_AUDIODRIVER=dummy"), "XDG_RUNTIME_DIR=" + folder_.string(),
          "TMPDIR=" + folder_.string()}) {
      const std::string key = fallback.substr(0, fallback.find('='));
      if (std::find(replaced.begin(), replaced.end(), key) != replaced.end()) continue;
      replaced.push_back(key);
      env.push_back(fallback);
    }
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string key = entry.substr(0, entry.find('='));
      if (std::find(replaced.begin(), replaced.end(), key) == replaced.end()) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string path = program_;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    const fs::path saved = fs::current_path();
    fs::current_path(folder_);  // config.ini and score.dat stay out of the build
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    fs::current_path(saved);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
  }

  // True once `pid` holds a file lock. Read from the kernel's lock table, so
  // that looking never takes the lock away from the program.
  static bool HoldsLock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
      std::istringstream fields(line);
      std::string number, type, mode, access, owner;
      fields >> number >> type >> mode >> access >> owner;
      if (type == "FLOCK" && access == "WRITE" && owner == std::to_string(pid)) return true;
    }
    return false;
  }

  static bool WaitForLock(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!HoldsLock(pid)) {
      if (std::chrono::steady_clock::now() > end || waitpid(pid, nullptr, WNOHANG) == pid)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  static int WaitExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -2;
  }

  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempFolder temp_;
  const fs::path folder_ = temp_.Path();
  std::string program_;
};

// Also with a runtime folder that is set but cannot hold the lock: the
// temporary folder holds it instead.
TEST_F(BuiltProgram, SecondCopyIsRefusedWhileTheFirstRunsOn) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    const char* config;
    const char* said;
  };
  const char* japanese =
      "Vindrel: [ﾟдﾟ]二重起動無理[ﾟдﾟ] -- the game is already running for this user; use that "
      "copy, or end it first\n";
  const Case cases[] = {
      {"runtime folder", {"SDL_VIDEODRIVER=dummy"}, "", japanese},
      {"unusable runtime folder",
       {"SDL_VIDEODRIVER=dummy", "XDG_RUNTIME_DIR=" + (folder_ / "missing").string(),
        "TMPDIR=" + folder_.string()},
       "",
       japanese},
      {"in English",
       {"SDL_VIDEODRIVER=dummy"},
       "Language=1",
       "Vindrel: Vindrel is already running -- the game is already running for this user; use "
       "that copy, or end it first\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder_ / "config.ini") << "[CONFIG]\n" << c.config << "\n";
    const pid_t first = Start(folder_ / "first.log", c.settings);
    ASSERT_GT(first, 0);
    // Without the lock the first copy runs on unguarded: it is ended below either way.
    const bool locked = WaitForLock(first);
    EXPECT_TRUE(locked) << Slurp(folder_ / "first.log");
    if (locked) {
      const pid_t second = Start(folder_ / "second.log", c.settings);
      ASSERT_GT(second, 0);
      EXPECT_EQ(WaitExit(second, std::chrono::seconds(20)), 255) << Slurp(folder_ / "second.log");
      EXPECT_NE(Slurp(folder_ / "second.log").find(c.said), std::string::npos)
          << Slurp(folder_ / "second.log");
      // The first copy is still running, and a termination request ends it normally.
      EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);
    }
    kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(first, std::chrono::seconds(20)), 0) << Slurp(folder_ / "first.log");

    // With the first copy gone, a new one starts without the message.
    const pid_t third = Start(folder_ / "third.log", c.settings);
    ASSERT_GT(third, 0);
    EXPECT_TRUE(WaitForLock(third)) << Slurp(folder_ / "third.log");
    kill(third, SIGTERM);
    EXPECT_EQ(WaitExit(third, std::chrono::seconds(20)), 0);
  }
}

// A WindowScale past the desktop (the dummy display's 1024 x 768), however
// large, takes the largest multiple that fits there, says so once, and the
// game runs.
TEST_F(BuiltProgram, AWindowScalePastTheDesktopIsSaidOnceAndTheGameRuns) {
  for (const long long scale : {2LL, 26LL, 100LL, 2147483647LL}) {
    SCOPED_TRACE(scale);
    std::ofstream(folder_ / "config.ini") << "[CONFIG]\nWindowScale=" << scale << "\n";
    const pid_t pid = Start(folder_ / "scale.log");
    ASSERT_GT(pid, 0);
    const std::string line = "vindrel: WindowScale=" + std::to_string(scale) +
                             " makes a window of " + std::to_string(640 * scale) + " x " +
                             std::to_string(480 * scale) +
                             ", larger than the 1024 x 768 the desktop has for it; the window "
                             "takes WindowScale=1, the largest that fits\n";
    // Waited for until said, or the program ends (as a box of a window that
    // cannot be made ends it).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool ended = false;
    while (!ended && Slurp(folder_ / "scale.log").find(line) == std::string::npos &&
           std::chrono::steady_clock::now() < end) {
      ended = waitpid(pid, nullptr, WNOHANG) == pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(ended) << Slurp(folder_ / "scale.log");
    if (!ended) {
      kill(pid, SIGTERM);
      EXPECT_EQ(WaitExit(pid, std::chrono::seconds(20)), 0);
    }
    const std::string log = Slurp(folder_ / "scale.log");
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    if (at != std::string::npos) {
      EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
    }
  }
}

// A [KEYS] name that cannot be had is said once, and the game plays on.
TEST_F(BuiltProgram, ButtonKeysThatCannotBeHadAreSaidOnceAndTheGameRuns) {
  std::ofstream(folder_ / "config.ini")
      << "[KEYS]\nButton1=Nonsense\nButton1Second=Escape\nButton2=A\nButton2Second=a\n";
  const pid_t pid = Start(folder_ / "keys.log");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLock(pid)) << Slurp(folder_ / "keys.log");
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(pid, std::chrono::seconds(20)), 0);
  const std::string log = Slurp(folder_ / "keys.log");
  const std::string said[] = {
      "vindrel: config.ini [KEYS] Button1=Nonsense: SDL knows no key of that name; Button1 "
      "keeps the key Z\n",
      "vindrel: config.ini [KEYS] Button1Second=Escape: the game keeps that key for itself; "
      "Button1Second keeps the key Space\n",
      "vindrel: config.ini [KEYS] Button2Second=a: a button key before it has that key; "
      "Button2Second keeps the key Return\n",
  };
  for (const std::string& line : said) {
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << line << log;
    if (at != std::string::npos) {
      EXPECT_EQ(log.find(line, at + 1), std::string::npos) << line;
    }
  }
  EXPECT_EQ(log.find("Button2="), std::string::npos) << log;
}

TEST_F(BuiltProgram, StartUpFailuresEndWithTheirMessageAndStatus255) {
  struct Case {
    const char* config;
    const char* message;
  };
  const Case cases[] = {
      {"Width=0",
       "警告: ウィンドウを作成できません (0 x 480) -- the window could not be made (a "
       "window of 0 x 480 pixels cannot be made); give Width and Height"},
      {"Height=-20", "警告: ウィンドウを作成できません (640 x -20) -- the window could not"},
      {"WindowScale=60\nFullScreen=1\nWidth=0",
       "警告: ウィンドウを作成できません (0 x 480) -- the window could not be made (a "
       "window of 0 x 480 pixels cannot be made); give Width and Height"},
      // The dummy display's only mode has no refresh rate; without a reason
      // from SDL the line says none, not "()".
      {"FullScreen=1\nWidth=1024\nHeight=768",
       "警告: リフレッシュレート変更に失敗しました(´Д｀) -- the display has no 1024 x 768 mode "
       "at 60 Hz for full screen; set VSYNC_WAIT=0"},
      {"HARD_TL=3",
       "警告: DirectSpriteの初期化に失敗(*ﾟДﾟ)∂ -- HARD_TL in config.ini is 3, which "
       "names no renderer; set it to 0, 1 or 2\n"},
      {"Language=1\nWidth=0",
       "Warning: The window cannot be made (0 x 480) -- the window could not be made (a "
       "window of 0 x 480 pixels cannot be made); give Width and Height"},
      {"Language=1\nHARD_TL=3",
       "Warning: HARD_TL names no renderer -- HARD_TL in config.ini is 3, which names no "
       "renderer; set it to 0, 1 or 2\n"},
      {"Language=2\nHARD_TL=3", "警告: DirectSpriteの初期化に失敗(*ﾟДﾟ)∂ -- HARD_TL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    std::ofstream(folder_ / "config.ini") << "[CONFIG]\n" << c.config << "\n";
    const pid_t pid = Start(folder_ / "failure.log");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitExit(pid, std::chrono::seconds(20)), 255);
    EXPECT_NE(Slurp(folder_ / "failure.log").find(c.message), std::string::npos)
        << Slurp(folder_ / "failure.log");
  }
}

TEST_F(BuiltProgram, WithoutAVideoSystemItEndsWithTheRuntimeTextAndSdlsReason) {
  // No display at all must not fall back to an off-screen picture nobody sees,
  // and a driver named but unable to start is not a window-size problem.
  const std::vector<std::vector<std::string>> cases = {
      {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"},
      {"SDL_VIDEODRIVER=x11", "DISPLAY", "WAYLAND_DISPLAY"},
  };
  const char* said[] = {
      "警告: DirectGraphicsの初期化に失敗ｏ(≧▽≦)Ｏ!! -- the video system did not "
      "start (",
      "Warning: The video system did not start -- the video system did not "
      "start ("};
  for (const int language : {0, 1}) {
    std::ofstream(folder_ / "config.ini") << "[CONFIG]\nLanguage=" << language << "\n";
    for (const auto& settings : cases) {
      SCOPED_TRACE(settings[0] + " Language=" + std::to_string(language));
      const pid_t pid = Start(folder_ / "video.log", settings);
      ASSERT_GT(pid, 0);
      EXPECT_EQ(WaitExit(pid, std::chrono::seconds(20)), 255);
      const std::string log = Slurp(folder_ / "video.log");
      EXPECT_NE(log.find(said[language]), std::string::npos) << log;
      EXPECT_NE(log.find("not available"), std::string::npos) << "SDL's reason: " << log;
    }
  }
}

}  // namespace
