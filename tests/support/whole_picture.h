#pragma once
// Puts a picture of the back buffer's size over the whole back buffer,
// texel for pixel, through the render layer's own quad path.
#include <cstdint>
#include <vector>

#include "graphics/platform/render.h"

// False when the picture could not be made a texture.
inline bool DrawWholePicture(render::Device* device, int width, int height,
                             const std::vector<uint32_t>& picture) {
  render::Texture* texture = render::CreateTexture(device, width, height, picture);
  if (!texture) return false;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const render::Vertex quad[4] = {{0, 0, 0xFFFFFFFF, 0, 0},
                                  {w, 0, 0xFFFFFFFF, 1, 0},
                                  {w, h, 0xFFFFFFFF, 1, 1},
                                  {0, h, 0xFFFFFFFF, 0, 1}};
  render::BindTexture(device, texture);
  render::DrawQuad(device, quad);
  render::BindTexture(device, nullptr);
  render::DestroyTexture(texture);
  return true;
}
