// Writes every image, sound and the music of the game into the game folder
// given as the only argument. The same source always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/file_name.h"
#include "app/game_files.h"
#include "tools/bmp_writer.h"
#include "tools/dds_writer.h"
#include "tools/effects.h"
#include "tools/font_image.h"
#include "tools/logo_image.h"
#include "tools/music.h"
#include "tools/ogg_writer.h"
#include "tools/sprite_images.h"
#include "tools/title_image.h"
#include "tools/wav_writer.h"

// Makes the folders first, then passes each generated picture, sound and the music to its writer.
// Bad usage returns 2 and a folder that cannot be made returns 1 at once, but a failed asset only
// clears ok, so one run attempts them all before returning 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: asset_generator <game folder>\n");
    return 2;
  }
  const std::filesystem::path game = argv[1];
  std::error_code error;
  // A folder that already exists sets no error, so the tool can run again over the same game
  // folder.
  for (const char* folder : {"data", "title"}) {
    std::filesystem::create_directories(game / folder, error);
    if (error) {
      std::fprintf(stderr, "asset_generator: cannot make %s: %s\n", (game / folder).c_str(),
                   error.message().c_str());
      return 1;
    }
  }
  auto at = [&game](const char* name) { return (game / PathFromFileName(name)).string(); };

  bool ok = WriteDds(at(kFontImage), MakeFontImage());
  // The writer call stands left of && so that it still runs when ok is already false.
  ok = WriteDds(at(kCharaImage), MakeCharaImage()) && ok;
  ok = WriteDds(at(kLightImage), MakeLightImage()) && ok;
  ok = WriteBmp(at(kLogoImage), MakeLogoImage()) && ok;
  ok = WriteBmp(at(kTitleImage), MakeTitleImage()) && ok;
  for (const char* name : kEffectSounds) {
    const std::vector<float> samples = MakeEffect(name);
    // An empty result means the name has no maker; nothing is written for it, and the loop goes on
    // to the next name.
    if (samples.empty()) {
      std::fprintf(stderr, "asset_generator: no maker for %s in effects.cpp\n", name);
      ok = false;
      continue;
    }
    ok = WriteWav(at(name), samples, kEffectRate) && ok;
  }
  const Music music = MakeMusic();
  ok = WriteOgg(at(kMusicFile), music.left, music.right, kMusicRate, kMusicQuality) && ok;
  return ok ? 0 : 1;
}
