/*
 * Puts test images on disk and brings up the off-screen graphics object that loads them back as
 * textures. Start has to run before MakeTexture, because it creates that object and points its
 * imageFolder at the temp folder the files are written to.
 */
#include "tests/graphics/graphics_fixture.h"

#include <fstream>

#include "tests/support/lit_pixels.h"

namespace gfxtest {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void OffscreenTest::SetUp() { Start(0); }

void OffscreenTest::Start(int d3dxSprite, bool sixteenBits) {
  // The old object goes first; the assignment alone would build the new one while the old still
  // lived.
  graphics.reset();
  graphics = std::make_unique<CDirectGraphics>();
  GraphicsConfig config;
  config.Width = kWidth;
  config.Height = kHeight;
  config.D3DX_SPRITE = d3dxSprite;
  config.FullScreen = sixteenBits ? 1 : 0;
  ASSERT_EQ(graphics->InitializeOffscreen(config), Ok);
  graphics->imageFolder = folder.Slashed();
  graphics->Clear(0xFF000000);
}

render::Texture* OffscreenTest::MakeTexture(const std::string& name, int width, int height,
                                            const std::vector<uint32_t>& texels) {
  WriteFile(folder.Path() / "data" / (name + ".dds"), ArgbDds(width, height, texels));
  // LoadTexture and GetTexture must be given the same key.
  const std::string key = "data\\" + name + ".dds";
  graphics->LoadTexture(key.c_str());
  return graphics->GetTexture(key.c_str());
}

int OffscreenTest::LitCount() const { return LitPixels(pixels); }

}  // namespace gfxtest
