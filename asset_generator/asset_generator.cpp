// Writes every image, sound and the music of the game into the game folder
// given as the first argument, and the program's icons (vindrel-<size>.png and
// vindrel.svg) into the folder given as the second, if any. The same source
// always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "asset_generator/bmp_writer.h"
#include "asset_generator/dds_writer.h"
#include "asset_generator/effects.h"
#include "asset_generator/file_bytes.h"
#include "asset_generator/font_image.h"
#include "asset_generator/icon_image.h"
#include "asset_generator/logo_image.h"
#include "asset_generator/music.h"
#include "asset_generator/ogg_writer.h"
#include "asset_generator/png_writer.h"
#include "asset_generator/sprite_images.h"
#include "asset_generator/title_image.h"
#include "asset_generator/wav_writer.h"
#include "base/file_name.h"
#include "base/game_files.h"

// Exits with 2 on a wrong argument count, 1 when a folder cannot be made or a file fails, and 0
// only when every write succeeded.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: asset_generator <game folder> [<icon folder>]\n");
    return 2;
  }
  const std::filesystem::path game = argv[1];
  // An empty path stands for a missing second argument; the folder loop and the icon block below
  // both skip it.
  const std::filesystem::path icons = argc == 3 ? argv[2] : "";
  for (const std::filesystem::path& folder : {game / "data", game / "title", icons}) {
    std::error_code error;
    // An already existing folder is no error here: create_directories then returns false but
    // leaves the error code clear, so the code is what gets tested.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "asset_generator: cannot make %s: %s\n", folder.c_str(),
                   error.message().c_str());
      return 1;
    }
  }
  auto at = [&game](const char* name) { return (game / PathFromFileName(name)).string(); };

  bool ok = WriteDds(at(kFontImage), MakeFontImage());
  // The writer stands to the left of `&& ok`, so short-circuiting cannot skip it. After one
  // failure the remaining files are still attempted, and `ok` stays false for the exit status.
  ok = WriteDds(at(kCharaImage), MakeCharaImage()) && ok;
  ok = WriteDds(at(kLightImage), MakeLightImage()) && ok;
  ok = WriteBmp(at(kLogoImage), MakeLogoImage()) && ok;
  ok = WriteBmp(at(kTitleImage), MakeTitleImage()) && ok;
  ok = WriteDds(at(kIconImage), MakeIconImage(kWindowIconSize)) && ok;
  ok = WriteDds(at(kMarkImage), MakeMarkImage()) && ok;
  for (const char* name : kEffectSounds) {
    const std::vector<float> samples = MakeEffect(name);
    // An empty result means the name has no maker. It counts as a failure, but the loop goes on to
    // the other sounds.
    if (samples.empty()) {
      std::fprintf(stderr, "asset_generator: no maker for %s in effects.cpp\n", name);
      ok = false;
      continue;
    }
    ok = WriteWav(at(name), samples, kEffectRate) && ok;
  }
  const Music music = MakeMusic();
  ok = WriteOgg(at(kMusicFile), music.left, music.right, kMusicRate, kMusicQuality) && ok;
  if (!icons.empty()) {
    for (const int size : kIconSizes) {
      const std::string name = "vindrel-" + std::to_string(size) + ".png";
      ok = WritePng((icons / name).string(), MakeIconImage(size)) && ok;
    }
    // Each of these sizes gives two files: 64, for instance, would give vindrel-64.png and
    // vindrel-maskable-64.png. A size also listed in kIconSizes just writes the same plain icon
    // again.
    for (const int size : kPageIconSizes) {
      const std::string name = "vindrel-" + std::to_string(size) + ".png";
      const std::string maskable = "vindrel-maskable-" + std::to_string(size) + ".png";
      ok = WritePng((icons / name).string(), MakeIconImage(size)) && ok;
      ok = WritePng((icons / maskable).string(), MakeMaskableIconImage(size)) && ok;
    }
    const std::string svg = MakeIconSvg();
    // The braces copy the characters of the text into a byte vector, without a terminating zero.
    ok = SaveFile((icons / "vindrel.svg").string(), {svg.begin(), svg.end()}) && ok;
  }
  return ok ? 0 : 1;
}
