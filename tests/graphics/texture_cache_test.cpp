/*
 * Exercises the list of loaded textures that the graphics object keeps, checking the answers of
 * its calls together with the fields textureList and loadedCount. The tests on the offscreen
 * fixture write small DDS images first, then load them by backslash names such as data\a.dds, and
 * look at where the entries end up after unloads and failed loads. The rule behind them is that
 * filled entries stand first and loadedCount marks where they end. The last test builds its own
 * graphics object, to check the folder it picks by itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "base/game_files.h"
#include "base/platform/program_folder.h"
#include "tests/graphics/graphics_fixture.h"

namespace gfxtest {
namespace {

class TextureCacheTest : public OffscreenTest {
 protected:
  // Four opaque white pixels fill the 2 by 2 image. The content is the same under each name, so
  // the tests using it tell entries apart by name, index or pointer, not by colour.
  void Write(const std::string& file) {
    WriteFile(folder.Path() / "data" / file, ArgbDds(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF)));
  }
};

TEST_F(TextureCacheTest, EntriesFollowLoadOrderAndCloseGaps) {
  EXPECT_EQ(graphics->FindTexture("data\\a.dds"), -1);
  Write("a.dds");
  Write("b.dds");
  EXPECT_EQ(graphics->LoadTexture("data\\a.dds"), 0);
  // Still 0 for the second image, so the result reports success and is not the entry's index,
  // which FindTexture gives as 1.
  EXPECT_EQ(graphics->LoadTexture("data\\b.dds"), 0);
  EXPECT_EQ(graphics->loadedCount, 2);
  EXPECT_EQ(graphics->FindTexture("data\\b.dds"), 1);
  // Removing entry 0 slides b.dds from 1 down to 0, so an index kept across an unload no longer
  // fits.
  graphics->UnloadTexture("data\\a.dds");
  EXPECT_EQ(graphics->FindTexture("data\\b.dds"), 0);
  EXPECT_EQ(graphics->loadedCount, 1);
  ASSERT_EQ(graphics->textureList.size(), 1u);
  EXPECT_EQ(graphics->textureList[0].fileName, "data\\b.dds");
  graphics->ReleaseAllTextures();
  EXPECT_TRUE(graphics->textureList.empty());
  EXPECT_EQ(graphics->loadedCount, 0);
}

TEST_F(TextureCacheTest, SameNameTwiceMakesTwoEntriesAndLookUpsFindTheFirst) {
  Write("a.dds");
  graphics->LoadTexture("data\\a.dds");
  graphics->LoadTexture("data\\a.dds");
  ASSERT_EQ(graphics->textureList.size(), 2u);
  render::Texture* first = graphics->textureList[0].texture;
  render::Texture* second = graphics->textureList[1].texture;
  EXPECT_NE(first, second);
  EXPECT_EQ(graphics->GetTexture("data\\a.dds"), first);
  // One unload drops one entry, the first match. The second copy then answers to the name, so a
  // name loaded twice takes two unloads to disappear.
  graphics->UnloadTexture("data\\a.dds");
  ASSERT_EQ(graphics->textureList.size(), 1u);
  EXPECT_EQ(graphics->GetTexture("data\\a.dds"), second);
}

TEST_F(TextureCacheTest, NamesCompareByteForByte) {
  Write("font.dds");
  graphics->LoadTexture(kFontImage);
  // Each near miss differs in one way: letter case, the kind of slash, and a missing last letter,
  // which a comparison by prefix would accept.
  EXPECT_EQ(graphics->FindTexture("DATA\\FONT.DDS"), -1);
  EXPECT_EQ(graphics->FindTexture("data/font.dds"), -1);
  EXPECT_EQ(graphics->FindTexture("data\\font.dd"), -1);
  EXPECT_EQ(graphics->FindTexture(kFontImage), 0);
}

TEST_F(TextureCacheTest, MissingOrBadImageRaisesTheErrorAndLeavesAnEmptyEntry) {
  Write("a.dds");
  // This file exists but holds six bytes of text, so its load fails on the content, while
  // missing.dds fails for want of a file.
  WriteFile(folder.Path() / "data" / "text.dds", {'h', 'e', 'l', 'l', 'o', '!'});
  graphics->LoadTexture("data\\a.dds");
  for (const char* name : {"data\\missing.dds", "data\\text.dds"}) {
    // Also the index of the entry about to fail: 1 in the first round, 2 in the second, after the
    // good load in between.
    const int count = graphics->loadedCount;
    try {
      graphics->LoadTexture(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const TextureLoadError& error) {
      EXPECT_STREQ(error.what(), "DDSファイルががが");
    }
    // The failed entry is the one at loadedCount, which stays as it was.
    EXPECT_EQ(graphics->loadedCount, count);
    EXPECT_EQ(graphics->textureList[count].fileName, name);
    EXPECT_EQ(graphics->textureList[count].texture, nullptr);
    // The next load fills the place of the failed one, and the list grows.
    Write("a.dds");
    graphics->LoadTexture("data\\a.dds");
  }
  // Five load calls added five entries, but just three succeeded: a.dds at the start and once
  // after each failure.
  EXPECT_EQ(graphics->loadedCount, 3);
  EXPECT_EQ(graphics->textureList.size(), 5u);
}

TEST_F(TextureCacheTest, UnloadingAFailedEntryNeverMovesTheNextLoadBeforeTheGoodOnes) {
  struct Case {
    const char* steps;  // "+x" loads data\x.dds, "-x" unloads it; "m" is a missing file
    std::vector<std::string> names;  // the list afterwards, "" for an entry never filled
    int loaded;
  };
  // In "+a +m -a +b", a fills entry 0 and m stays unfilled at 1. Unloading a moves m to 0 with
  // loadedCount 0, so b overwrites m there and the entry added by its load stays empty: {"b", ""},
  // 1. In "+m +a -m", a has already taken m's place, so the unload finds nothing.
  const Case cases[] = {
      {"+m -m +a", {"a"}, 1},
      {"+a +m -m +b", {"a", "b"}, 2},
      {"+m +m -m -m +a", {"a", ""}, 1},
      {"+m +a -m", {"a", ""}, 1},
      {"+a +m -a +b", {"b", ""}, 1},
      {"+a +b -a +m -b +a", {"a", ""}, 1},
      {"+a -a -a +m -m +b +a", {"b", "a"}, 2},
  };
  Write("a.dds");
  Write("b.dds");
  for (const Case& c : cases) {
    // The list starts empty for each case, while the files on disk stay.
    graphics->ReleaseAllTextures();
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      const std::string name = "data\\" + step.substr(1) + ".dds";
      if (step[0] == '-') {
        graphics->UnloadTexture(name.c_str());
      } else {
        try {
          graphics->LoadTexture(name.c_str());
        } catch (const TextureLoadError&) {
          EXPECT_EQ(step, "+m") << c.steps;
        }
      }
      // The first loadedCount entries hold their textures, the rest none.
      const std::vector<CD3DTextureData>& list = graphics->textureList;
      ASSERT_GE(graphics->loadedCount, 0) << c.steps << " at " << step;
      ASSERT_LE(graphics->loadedCount, static_cast<int>(list.size())) << c.steps << " at " << step;
      for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].texture != nullptr, static_cast<int>(i) < graphics->loadedCount)
            << c.steps << " at " << step << ", entry " << i;
    }
    // Cuts each name to its letter: the folder and backslash take positions 0 to 4, so data\b.dds
    // gives "b" from position 5. Empty names are sorted out first, since substr(5, 1) on them
    // would throw.
    std::vector<std::string> names;
    for (const CD3DTextureData& entry : graphics->textureList)
      names.push_back(entry.fileName.empty() ? "" : entry.fileName.substr(5, 1));
    EXPECT_EQ(names, c.names) << c.steps;
    EXPECT_EQ(graphics->loadedCount, c.loaded) << c.steps;
  }
}

TEST_F(TextureCacheTest, ReleasedTextureIsNoLongerTakenAsBound) {
  Write("a.dds");
  graphics->LoadTexture("data\\a.dds");
  render::Texture* texture = graphics->GetTexture("data\\a.dds");
  graphics->DrawSprite(texture, 0, 0, SourceRect{0, 0, 2, 2}, 0xFFFFFFFF);
  ASSERT_EQ(lastTexture, texture);
  graphics->UnloadTexture("data\\a.dds");
  // A pointer left here could equal the address of a later texture, which would then pass for
  // bound already.
  EXPECT_EQ(lastTexture, nullptr);
}

// An installed game keeps its images in its data folder, <prefix>/share/games/vindrel/,
// beside the program's <prefix>/libexec/vindrel/; an image next to the program wins.
TEST_F(TextureCacheTest, ImagesNextToTheProgramFirstThenInTheDataFolder) {
  graphics->imageFolder = folder.Slashed() + "libexec/vindrel/";
  const std::filesystem::path program = folder.Path() / "libexec/vindrel/data/a.dds";
  const std::filesystem::path data = folder.Path() / "share/games/vindrel/data/a.dds";
  // Two different colours, so the pixel read back tells which of the two files was loaded.
  constexpr uint32_t kBeside = 0xFF102030, kInData = 0xFF405060;
  struct Case {
    const char* name;
    bool beside, inData;
    uint32_t expected;  // 0: not loaded
  };
  const Case cases[] = {{"next to the program", true, false, kBeside},
                        {"in the data folder", false, true, kInData},
                        {"both", true, true, kBeside},
                        {"neither", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left by the case before would be found again and spoil "neither" above all.
    std::filesystem::remove_all(folder.Path() / "libexec");
    std::filesystem::remove_all(folder.Path() / "share");
    std::filesystem::create_directories(graphics->imageFolder);  // the program's, always there
    if (c.beside) WriteFile(program, ArgbDds(1, 1, {kBeside}));
    if (c.inData) WriteFile(data, ArgbDds(1, 1, {kInData}));
    if (!c.expected) {
      // The message names the place next to the program, where a built game has it.
      try {
        graphics->LoadTexture("data\\a.dds");
        ADD_FAILURE() << "loaded";
      } catch (const TextureLoadError& error) {
        EXPECT_EQ(std::filesystem::path(error.path), program);
      }
      continue;
    }
    graphics->LoadTexture("data\\a.dds");
    // Opaque black matches neither image, so a draw that did nothing cannot pass.
    graphics->Clear(0xFF000000);
    graphics->DrawSprite(graphics->GetTexture("data\\a.dds"), 0, 0, {0, 0, 1, 1}, 0xFFFFFFFF);
    Read();
    EXPECT_EQ(Pixel(0, 0), c.expected);
    // Without this the next case would add a second data\a.dds, and GetTexture would return the
    // older one with the colour of the case before.
    graphics->ReleaseAllTextures();
  }
}

TEST(TextureCacheFolder, ImagesAreFoundNextToTheProgramFromAnyWorkingDirectory) {
  const std::string programFolder = platform::ProgramFolder();
  const std::filesystem::path images = std::filesystem::path(programFolder) / "vindrel_test_images";
  WriteFile(images / "dot.dds", ArgbDds(1, 1, {0xFF123456}));
  char* before = getcwd(nullptr, 0);
  ASSERT_EQ(chdir("/"), 0);
  {
    // Created after the change to "/", so a folder taken from the working directory would differ
    // from programFolder. The block ends its life before the directory is restored and the images
    // are deleted.
    CDirectGraphics graphics;
    EXPECT_EQ(graphics.imageFolder, programFolder);
    GraphicsConfig config;
    ASSERT_EQ(graphics.InitializeOffscreen(config), Ok);
    EXPECT_NO_THROW(graphics.LoadTexture("vindrel_test_images\\dot.dds"));
    graphics.DrawSprite(graphics.GetTexture("vindrel_test_images\\dot.dds"), 0, 0, {0, 0, 1, 1},
                        0xFFFFFFFF);
    EXPECT_EQ(graphics.ReadPixels()[0], 0xFF123456u);
  }
  EXPECT_EQ(chdir(before), 0);
  free(before);
  std::filesystem::remove_all(images);
}

}  // namespace
}  // namespace gfxtest
