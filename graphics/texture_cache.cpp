#include "base/file_name.h"
#include "graphics/direct_graphics.h"
#include "graphics/platform/image_file.h"
#include "graphics/platform/render.h"

int CDirectGraphics::LoadTexture(const char* name) {
  if (!TryLoadTexture(name)) throw TextureLoadError(ImagePath(name, imageFolder));
  return 0;
}

bool CDirectGraphics::TryLoadTexture(const char* name) {
  textureList.emplace_back();
  CD3DTextureData& entry = textureList[loadedCount];
  entry.fileName = name;
  entry.texture = nullptr;
  // Names keep their backslashes as keys; the file system wants slashes.
  const std::string path = ImagePath(name, imageFolder);
  entry.texture = device_ ? render::LoadTextureFile(device_, path) : nullptr;
  if (!entry.texture) return false;
  ++loadedCount;
  return true;
}

int CDirectGraphics::FindTexture(const char* name) const {
  for (size_t i = 0; i < textureList.size(); ++i)
    if (textureList[i].fileName == name) return static_cast<int>(i);
  return -1;
}

render::Texture* CDirectGraphics::GetTexture(const char* name) const {
  const int index = FindTexture(name);
  return index < 0 ? nullptr : textureList[index].texture;
}

void CDirectGraphics::UnloadTexture(const char* name) {
  const int index = FindTexture(name);
  if (index < 0) return;
  // The entries that hold a texture are the first loadedCount ones; a failed
  // load's empty entry lies beyond them, and removing it must not move the
  // place the next load fills below the last good entry (or before the list).
  if (index < loadedCount) --loadedCount;
  ReleaseTexture(textureList[index].texture);
  textureList.erase(textureList.begin() + index);
}
