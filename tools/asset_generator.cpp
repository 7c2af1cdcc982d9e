// Writes every image, sound and the music of the game into the game folder
// given as the only argument. The same source always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: asset_generator <game folder>\n");
    return 2;
  }
  const std::filesystem::path game = argv[1];
  std::error_code error;
  for (const char* folder : {"data", "title"}) {
    std::filesystem::create_directories(game / folder, error);
    if (error) {
      std::fprintf(stderr, "asset_generator: cannot make %s: %s\n", (game / folder).c_str(),
                   error.message().c_str());
      return 1;
    }
  }
  auto at = [&game](const char* name) { return (game / name).string(); };

  bool ok = WriteDds(at("data/font.dds"), MakeFontImage());
  ok = WriteDds(at("data/chara.dds"), MakeCharaImage()) && ok;
  ok = WriteDds(at("data/light.dds"), MakeLightImage()) && ok;
  ok = WriteBmp(at("data/logo.bmp"), MakeLogoImage()) && ok;
  ok = WriteBmp(at("title/1.bmp"), MakeTitleImage()) && ok;
  for (const Effect& effect : MakeEffects()) {
    ok = WriteWav(at(effect.fileName), effect.samples, kEffectRate) && ok;
  }
  const Music music = MakeMusic();
  ok = WriteOgg(at("data/bgm01.ogg"), music.left, music.right, kMusicRate, kMusicQuality) && ok;
  return ok ? 0 : 1;
}
