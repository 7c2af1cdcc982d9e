// Which texts SDL's box under X can draw: it takes the C library's locale from
// the environment for the box, and only a UTF-8 one carries the Japanese.
#include "app/platform/box_locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Every variable the C library reads for the locale, LOCPATH among them.
constexpr const char* kLocaleVariables[] = {
    "LANG",       "LC_ALL",       "LC_CTYPE",       "LC_NUMERIC",        "LC_TIME",
    "LC_COLLATE", "LC_MONETARY",  "LC_MESSAGES",    "LC_PAPER",          "LC_NAME",
    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LOCPATH"};

// The environment's locale variables as the test sets them, and as they were
// again afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kLocaleVariables)
      if (const char* value = getenv(name)) saved_[name] = value;
  }
  ~LocaleEnvironment() {
    Clear();
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  // "NAME=value NAME=value", nothing else set.
  void Set(const std::string& assignments) {
    Clear();
    std::istringstream words(assignments);
    for (std::string word; words >> word;) {
      const size_t equals = word.find('=');
      setenv(word.substr(0, equals).c_str(), word.substr(equals + 1).c_str(), 1);
    }
  }

 private:
  static void Clear() {
    for (const char* name : kLocaleVariables) unsetenv(name);
  }
  std::map<std::string, std::string> saved_;
};

TEST(BoxLocale, JapaneseOnlyWhereTheEnvironmentsLocaleIsUtf8AndBuilt) {
  // A machine with a Japanese locale built: C.UTF-8's files under its name,
  // found through LOCPATH. No machine has qq_QQ.
  const std::filesystem::path system = "/usr/lib/locale/C.utf8";
  if (!std::filesystem::is_directory(system)) GTEST_SKIP() << "no " << system;
  TempFolder locales;
  std::filesystem::copy(system, locales.Path() / "ja_JP.UTF-8",
                        std::filesystem::copy_options::recursive);
  const std::string built = " LOCPATH=" + locales.Path().string();
  const TempFolder none;
  const std::string unbuilt = " LOCPATH=" + none.Path().string();

  const std::string japanese = "[ﾟдﾟ]二重起動無理[ﾟдﾟ]";
  struct Case {
    std::string environment;
    bool drawsJapanese;
  };
  const Case cases[] = {
      {"", false},  // none set: C
      {"LANG=C", false},
      {"LANG=POSIX", false},
      {"LANG=C.UTF-8", true},
      {"LANG=ja_JP.UTF-8" + built, true},
      {"LANG=ja_JP.UTF-8" + unbuilt, false},
      {"LANG=qq_QQ.UTF-8", false},
      {"LANG=C.UTF-8 LC_ALL=C", false},
      {"LANG=C LC_CTYPE=C.UTF-8", true},
      // One category that names a missing locale leaves the box in C.
      {"LANG=C.UTF-8 LC_MESSAGES=qq_QQ.UTF-8", false},
      {"LANG=C.UTF-8 LC_ALL=", true},  // an empty one is passed over
  };
  LocaleEnvironment environment;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    environment.Set(c.environment);
    EXPECT_EQ(platform::BoxLocaleDraws(japanese), c.drawsJapanese);
    // ASCII comes through in every locale, built or not.
    EXPECT_TRUE(platform::BoxLocaleDraws("Warning: The video system did not start"));
  }
}

}  // namespace
