#include "tests/fuzz/texture_load.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/file_name.h"
#include "graphics/direct_graphics.h"
#include "graphics/platform/image_file.h"
#include "graphics/platform/render.h"
#include "graphics/platform/render_device.h"
#include "tests/fuzz/scratch_file.h"

namespace {

CDirectGraphics* OffscreenGraphics() {
  static CDirectGraphics* graphics = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto* made = new CDirectGraphics;
    GraphicsConfig config;
    config.Width = 16;
    config.Height = 16;
    config.HARD_TL = 2;
    if (made->InitializeOffscreen(config) != Ok) std::abort();
    // Image names are looked up in the scratch folder instead of the program's.
    made->imageFolder = ScratchDir() + "/";
    mkdir((ScratchDir() + "/data").c_str(), 0700);
    return made;
  }();
  return graphics;
}

}  // namespace

void FuzzTextureFile(const char* fileName, const uint8_t* data, size_t size) {
  CDirectGraphics* graphics = OffscreenGraphics();
  const std::string path = WriteScratchFile(PathFromFileName(fileName), data, size);

  // The reader tells DDS from BMP by the first bytes, whatever the name says.
  render::Image image;
  const bool decoded = render::LoadImageFile(path, image);
  if (decoded && (image.width < 1 || image.height < 1 || image.width > render::kMaxImageSide ||
                  image.height > render::kMaxImageSide ||
                  image.pixels.size() != size_t(image.width) * size_t(image.height))) {
    std::abort();
  }

  bool loaded = true;
  try {
    graphics->LoadTexture(fileName);
  } catch (const TextureLoadError&) {
    loaded = false;
  }
  if (loaded != decoded) std::abort();
  if (loaded) {
    const render::Texture* texture = graphics->GetTexture(fileName);
    if (!texture || render::TextureWidth(texture) != image.width ||
        render::TextureHeight(texture) != image.height) {
      std::abort();
    }
    // A texture read straight from the file holds what the whole image does.
    const uint32_t* texels = texture->Texels();
    if (!texels || !std::equal(image.pixels.begin(), image.pixels.end(), texels)) std::abort();
  }
  // A failed load leaves its empty entry behind, as in the game.
  graphics->ReleaseAllTextures();
}
