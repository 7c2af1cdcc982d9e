#include "base/platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/ordinary_user.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::InstanceLock;

const char* Name(InstanceLock::Result result) {
  switch (result) {
    case InstanceLock::Result::Acquired:
      return "acquired";
    case InstanceLock::Result::HeldElsewhere:
      return "held";
    case InstanceLock::Result::Failed:
      return "failed";
  }
  return "?";
}

// Where the lock can live, as two copies of the program meet it: the first
// takes it (and says so on stderr only when it cannot), the second finds it
// held. The runtime folder is run/, the temporary folder tmp/; both start
// usable unless a case spoils them. As an ordinary user, since root writes in
// any folder.
TEST(InstanceLock, TakesTheTemporaryFolderTooAndSaysWhenThereIsNone) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> arrange;  // gets the folder holding run/ and tmp/
    std::string outcome;  // first, second, the folders holding a lock file, stderr lines
  } cases[] = {
      {"runtime folder", [](const fs::path&) {}, "acquired held run tmp 0"},
      {"no runtime folder set", [](const fs::path&) { unsetenv("XDG_RUNTIME_DIR"); },
       "acquired held tmp 0"},
      {"runtime folder missing", [](const fs::path& root) { fs::remove(root / "run"); },
       "acquired held tmp 0"},
      {"runtime folder is a file",
       [](const fs::path& root) {
         fs::remove(root / "run");
         std::ofstream(root / "run") << "x";
       },
       "acquired held tmp 0"},
      {"runtime folder read-only",
       [](const fs::path& root) { chmod((root / "run").c_str(), 0500); }, "acquired held tmp 0"},
      {"both folders read-only",
       [](const fs::path& root) {
         chmod((root / "run").c_str(), 0500);
         chmod((root / "tmp").c_str(), 0500);
       },
       "failed failed - 2"},  // one line for each copy
  };
  for (const auto& c : cases) {
    const std::string outcome = AsOrdinaryUser([&] {
      TempFolder root;
      fs::create_directory(root.Path() / "run");
      fs::create_directory(root.Path() / "tmp");
      setenv("XDG_RUNTIME_DIR", (root.Path() / "run").c_str(), 1);
      setenv("TMPDIR", (root.Path() / "tmp").c_str(), 1);
      c.arrange(root.Path());
      InstanceLock::Result first, second;
      std::unique_ptr<InstanceLock> held, refused;
      const std::string errors = StderrOf([&] {
        held = InstanceLock::Acquire("vindrel-lock-test", first);
        refused = InstanceLock::Acquire("vindrel-lock-test", second);
      });
      std::string where;
      for (const char* folder : {"run", "tmp"}) {
        std::error_code ignored;
        if (fs::is_directory(root.Path() / folder, ignored) &&
            !fs::is_empty(root.Path() / folder, ignored)) {
          where += where.empty() ? folder : std::string(" ") + folder;
        }
      }
      chmod((root.Path() / "run").c_str(), 0700);
      chmod((root.Path() / "tmp").c_str(), 0700);
      return std::string(Name(first)) + " " + Name(second) + " " + (where.empty() ? "-" : where) +
             " " + std::to_string(std::count(errors.begin(), errors.end(), '\n'));
    });
    if (outcome == kNoOrdinaryUser) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, c.outcome) << c.what;
  }
}

// Two copies started with different runtime folders, or one with none, still
// meet: the second is refused whichever starts first.
TEST(InstanceLock, CopiesWithDifferentRuntimeFoldersMeet) {
  const struct {
    const char* what;
    const char* first;  // the runtime folder under the test's root; nullptr: unset
    const char* second;
  } cases[] = {
      {"set, then unset", "run", nullptr},
      {"unset, then set", nullptr, "run"},
      {"two runtime folders", "run", "other"},
  };
  const char* tmpdir = std::getenv("TMPDIR");
  const std::optional<std::string> savedTmpdir =
      tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    for (const char* folder : {"run", "other", "tmp"}) fs::create_directory(root.Path() / folder);
    setenv("TMPDIR", (root.Path() / "tmp").c_str(), 1);
    const auto acquire = [&](const char* runtime, InstanceLock::Result& result) {
      if (runtime) {
        setenv("XDG_RUNTIME_DIR", (root.Path() / runtime).c_str(), 1);
      } else {
        unsetenv("XDG_RUNTIME_DIR");
      }
      return InstanceLock::Acquire("vindrel-lock-test", result);
    };
    InstanceLock::Result first, second;
    const std::unique_ptr<InstanceLock> held = acquire(c.first, first);
    const std::unique_ptr<InstanceLock> refused = acquire(c.second, second);
    EXPECT_EQ(Name(first), std::string("acquired"));
    EXPECT_EQ(Name(second), std::string("held"));
    // The next case's root is made in the usual temporary folder.
    if (savedTmpdir) {
      setenv("TMPDIR", savedTmpdir->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
