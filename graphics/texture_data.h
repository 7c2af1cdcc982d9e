#pragma once
#include <string>

namespace render {
struct Texture;
}

// One entry of the texture cache. Entries are values: a copy carries the same
// texture without owning it; only the cache releases textures.
class CD3DTextureData {
 public:
  virtual ~CD3DTextureData() = default;
  render::Texture* texture = nullptr;
  std::string fileName;
};
