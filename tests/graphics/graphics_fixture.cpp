#include "tests/graphics/graphics_fixture.h"

#include <unistd.h>

#include <fstream>
#include <random>

namespace gfxtest {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> DdsFile(int width, int height, const DdsFormat& format,
                             const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out{'D', 'D', 'S', ' '};
  Put32(out, 124);
  Put32(out, 0x1007);  // caps, height, width, pixel format
  Put32(out, static_cast<uint32_t>(height));
  Put32(out, static_cast<uint32_t>(width));
  for (int i = 0; i < 3 + 11; ++i) Put32(out, 0);  // pitch, depth, mip count, reserved
  Put32(out, 32);
  for (uint32_t v : {format.flags, format.fourCc, format.bits, format.red, format.green,
                     format.blue, format.alpha})
    Put32(out, v);
  Put32(out, 0x1000);  // a texture
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> ArgbDds(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> data;
  for (uint32_t p : pixels) Put32(data, p);
  return DdsFile(width, height, kA8R8G8B8, data);
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void OffscreenTest::SetUp() { Start(0); }

void OffscreenTest::Start(int d3dxSprite) {
  graphics.reset();
  graphics = std::make_unique<CDirectGraphics>();
  GraphicsConfig config;
  config.Width = kWidth;
  config.Height = kHeight;
  config.D3DX_SPRITE = d3dxSprite;
  ASSERT_EQ(graphics->InitializeOffscreen(config), Ok);
  graphics->imageFolder = folder.Slashed();
  graphics->Clear(0xFF000000);
}

render::Texture* OffscreenTest::MakeTexture(const std::string& name, int width, int height,
                                            const std::vector<uint32_t>& texels) {
  WriteFile(folder.Path() / "data" / (name + ".dds"), ArgbDds(width, height, texels));
  const std::string key = "data\\" + name + ".dds";
  graphics->LoadTexture(key.c_str());
  return graphics->GetTexture(key.c_str());
}

int OffscreenTest::LitCount() const {
  int lit = 0;
  for (uint32_t p : pixels) lit += (p & 0xFFFFFF) != 0;
  return lit;
}

}  // namespace gfxtest
