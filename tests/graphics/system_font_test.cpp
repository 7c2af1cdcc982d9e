// The system font as fontconfig names it, and whatever lies at that path when
// the game opens it: the game neither waits nor reads without end, says once
// what it lacks, and plays on without its texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "graphics/direct_graphics.h"
#include "graphics/platform/font_file.h"
#include "graphics/platform/render.h"
#include "graphics/shift_jis.h"
#include "tests/support/child_process.h"
#include "tests/support/hostile_files.h"
#include "tests/support/lit_pixels.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kPattern = "MS UI Gothic:lang=ja";

// A fontconfig of its own whose one font it finds through a link to
// `target`, scanned while the target is the system's font: fontconfig keeps
// the path in its cache, and what the test then puts at the target is what
// the game opens, as when a font file is swapped after the cache was made.
// Made in the process that uses it (FONTCONFIG_FILE is set for good).
class SwappedFont {
 public:
  SwappedFont() {
    // Where it is set (a package build sets it), fontconfig dates its cache
    // by SOURCE_DATE_EPOCH, then finds the cache older than the folder and
    // scans the folder anew, opening the swapped target itself.
    unsetenv("SOURCE_DATE_EPOCH");
    int index = 0;
    systemFont_ = render::FontFile(kPattern, index);
    const std::filesystem::path fonts = folder_.Path() / "fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::create_symlink(Target(), fonts / "face.ttf");
    std::filesystem::create_symlink(systemFont_, Target());
    const std::string config =
        folder_.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + fonts.string() +
                                        "</dir><cachedir>" + (folder_.Path() / "cache").string() +
                                        "</cachedir></fontconfig>\n");
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    answer_ = render::FontFile(kPattern, index);
  }

  // What fontconfig answers with: the link in its font folder, or "" when
  // the system has no font to stand for.
  const std::string& Answer() const { return answer_; }
  std::filesystem::path Target() const { return folder_.Path() / "target"; }
  // The target made anew by `make`, the old one gone.
  void Swap(const std::function<void(const std::filesystem::path&)>& make) const {
    std::filesystem::remove(Target());
    make(Target());
  }

 private:
  TempFolder folder_;
  std::string systemFont_;
  std::string answer_;
};

// The font opened at 16 pixels: "opened", or why not.
std::string OpenedOrWhy() {
  std::string failure;
  render::Font* font = render::OpenFont(kPattern, 16, failure);
  render::CloseFont(font);
  return font ? "opened" : failure;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SystemFont, WhatIsNoFontToOpenIsRefusedAtOnceWithWhy) {
  using Make = std::function<void(const std::filesystem::path&)>;
  struct Case {
    const char* what;
    Make make;         // what takes the system font's place; none keeps it
    const char* said;  // how the failure goes on after the answer's path
  };
  std::vector<Case> cases = {
      {"the system's font", nullptr, "opened"},
      {"a folder", [](const auto& at) { std::filesystem::create_directory(at); },
       " is not a regular file"},
      {"nothing (a dangling link)", [](const auto&) {}, " is not there"},
      {"a file larger than any font",
       [](const auto& at) {
         WriteBytes(at, "");
         std::filesystem::resize_file(at, (std::uintmax_t{64} << 20) + 1);
       },
       " is larger than any font (64 MiB)"},
      {"a file that is no font", [](const auto& at) { WriteBytes(at, std::string(4096, 'x')); },
       " is no font SDL_ttf reads"},
  };
  for (const SpecialFileCase& special : kSpecialFiles)
    cases.push_back({special.what,
                     [kind = special.kind](const auto& at) { MakeSpecialFile(kind, at); },
                     " is not a regular file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string outcome = RunInChild(
        [&] {
          const SwappedFont font;
          if (font.Answer().empty()) return std::string("no system font");
          if (c.make) font.Swap(c.make);
          const std::string said = OpenedOrWhy();
          return said.rfind(font.Answer(), 0) == 0 ? said.substr(font.Answer().size()) : said;
        },
        5);
    if (outcome == "no system font") GTEST_SKIP() << "no Japanese font on this system";
    EXPECT_EQ(outcome.substr(0, std::string(c.said).size()), c.said) << outcome;
  }
}

// Root reads through the file's mode, so the file is made and opened by an
// ordinary user.
TEST(SystemFont, AFontThatMayNotBeReadIsRefusedWithWhy) {
  const std::string outcome = AsOrdinaryUser([] {
    const SwappedFont font;
    if (font.Answer().empty()) return std::string("no system font");
    font.Swap([](const auto& at) {
      WriteBytes(at, "");
      chmod(at.c_str(), 0);
    });
    return OpenedOrWhy();
  });
  if (outcome == kNoOrdinaryUser || outcome == "no system font") GTEST_SKIP() << outcome;
  EXPECT_NE(outcome.find(" cannot be read (Permission denied)"), std::string::npos) << outcome;
}

// A FIFO where the font was: the frames that ask for texts come and go, one
// line says what is missing and what to install, and nothing is drawn.
TEST(SystemFont, WithoutOneTheGameSaysSoOnceAndDrawsNoText) {
  const std::string outcome = RunInChild(
      [] {
        const SwappedFont font;
        if (font.Answer().empty()) return std::string("no system font");
        font.Swap([](const auto& at) { MakeSpecialFile(SpecialFile::Fifo, at); });
        CDirectGraphics graphics;
        GraphicsConfig config;
        config.Width = 64;
        config.Height = 48;
        if (graphics.InitializeOffscreen(config) != Ok) return std::string("no device");
        const std::string text = ToShiftJis("エラー");
        const std::string said = StderrOf([&] {
          for (int frame = 0; frame < 3; ++frame) {
            graphics.SelectTextFont(16);
            graphics.DrawFontText(0, 0, text.c_str(), 0xFFFFFFFF);
            graphics.Present();
          }
        });
        return std::to_string(LitPixels(graphics.ReadPixels())) + " lit|" + said;
      },
      5);
  if (outcome == "no system font") GTEST_SKIP() << "no Japanese font on this system";
  EXPECT_EQ(outcome.substr(0, outcome.find('|')), "0 lit");
  EXPECT_EQ(std::count(outcome.begin(), outcome.end(), '\n'), 1) << outcome;
  EXPECT_NE(outcome.find("face.ttf is not a regular file"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("fonts-ipafont-gothic"), std::string::npos) << outcome;
}

}  // namespace
