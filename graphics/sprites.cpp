#include "graphics/direct_graphics.h"
#include "graphics/platform/render.h"

render::Texture* lastTexture = nullptr;

void CDirectGraphics::SetBlendMode(int src, int dst) {
  if (!device_) return;
  // The game uses two pairs: (one, one) for glow, and ordinary alpha blending.
  const bool additive = src == BlendOne && dst == BlendOne;
  render::SetBlend(device_, additive ? render::Blend::Additive : render::Blend::Normal);
}

// The sprite drawer takes its texture per draw and leaves the bound one alone,
// and a reset device keeps the same texture objects, so lastTexture stays true.
void CDirectGraphics::BindTexture(render::Texture* texture) {
  if (texture == lastTexture) return;
  render::BindTexture(device_, texture);
  lastTexture = texture;
}

void CDirectGraphics::DrawQuad(render::Texture* texture, float x, float y, float right,
                               float bottom, const SourceRect& rect, float farEdgeBias,
                               uint32_t colour) {
  const float texW = static_cast<float>(render::TextureWidth(texture));
  const float texH = static_cast<float>(render::TextureHeight(texture));
  const float u0 = rect.left / texW;
  const float u1 = (rect.right + farEdgeBias) / texW;
  const float v0 = rect.top / texH;
  const float v1 = (rect.bottom + farEdgeBias) / texH;
  const render::Vertex corners[4] = {{x, y, colour, u0, v0},
                                     {right, y, colour, u1, v0},
                                     {right, bottom, colour, u1, v1},
                                     {x, bottom, colour, u0, v1}};
  BindTexture(texture);
  render::DrawQuad(device_, corners);
}

void CDirectGraphics::DrawSprite(render::Texture* texture, int x, int y, const SourceRect& rect,
                                 uint32_t colour) {
  if (!device_ || !texture) return;
  const int texW = render::TextureWidth(texture);
  const int texH = render::TextureHeight(texture);
  // The whole texture's size decides, not the rectangle's.
  if (x + texW < 0 || x > settings.Width || y + texH < 0 || y > settings.Height) return;
  if (settings.D3DX_SPRITE == 1) {
    BindTexture(texture);
    render::DrawSpriteRect(device_, texture, rect.left, rect.top, rect.right, rect.bottom, 1.0f,
                           static_cast<float>(x), static_cast<float>(y), colour);
    return;
  }
  DrawQuad(texture, static_cast<float>(x), static_cast<float>(y),
           static_cast<float>(x + rect.right - rect.left),
           static_cast<float>(y + rect.bottom - rect.top), rect, 0.0f, colour);
}

void CDirectGraphics::DrawSpriteEx(render::Texture* texture, int x, int y, float scale,
                                   bool quadOnly, const SourceRect& rect, uint32_t colour) {
  if (!device_ || !texture) return;
  if (!quadOnly && settings.D3DX_SPRITE == 1) {
    render::DrawSpriteRect(device_, texture, rect.left, rect.top, rect.right, rect.bottom, scale,
                           static_cast<float>(x), static_cast<float>(y), colour);
    return;
  }
  // SDL samples at pixel centres. Shrunk to half, a centre falls on the edge
  // between two texels and renderers round it differently. Pulling the far
  // edge in by half a texel moves every centre just inside the first texel of
  // its pair, where every renderer takes the same one; texture coordinates
  // must stay within the texture, so the near edge cannot move out instead.
  const float bias = scale < 1.0f ? -0.5f : 0.0f;
  const float left = static_cast<float>(x);
  const float top = static_cast<float>(y);
  DrawQuad(texture, left, top, left + (rect.right - rect.left) * scale,
           top + (rect.bottom - rect.top) * scale, rect, bias, colour);
}

void CDirectGraphics::DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!device_) return;
  BindTexture(nullptr);
  render::DrawLine(device_, x1, y1, x2, y2, colour);
}

void CDirectGraphics::BeginSpriteBatch() {
  if (device_ && settings.D3DX_SPRITE != 0) render::BeginSprites(device_);
}

void CDirectGraphics::EndSpriteBatch() {
  if (device_ && settings.D3DX_SPRITE != 0) render::EndSprites(device_);
}
