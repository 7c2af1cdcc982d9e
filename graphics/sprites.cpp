#include <optional>

#include "graphics/direct_graphics.h"
#include "graphics/platform/render.h"

render::Texture* lastTexture = nullptr;

namespace {

// The back buffer has no alpha, so the destination's alpha is 1: its factors
// are one and zero, and the saturated source alpha, min(As, 1 - Ad), is zero.
std::optional<render::Factor> FactorOf(int d3d) {
  using render::Factor;
  switch (d3d) {
    case BlendZero:
    case BlendInvDestAlpha:
    case BlendSrcAlphaSat:
      return Factor::Zero;
    case BlendOne:
    case BlendDestAlpha:
      return Factor::One;
    case BlendSrcColour:
      return Factor::SrcColour;
    case BlendInvSrcColour:
      return Factor::InvSrcColour;
    case BlendSrcAlpha:
      return Factor::SrcAlpha;
    case BlendInvSrcAlpha:
      return Factor::InvSrcAlpha;
    case BlendDestColour:
      return Factor::DestColour;
    case BlendInvDestColour:
      return Factor::InvDestColour;
    default:
      return std::nullopt;
  }
}

}  // namespace

void CDirectGraphics::SetBlendMode(int src, int dst) {
  if (!device_) return;
  using render::Factor;
  // Both-source-alpha is ordinary alpha blending, and so is a value Direct3D
  // does not know.
  render::Blend blend = render::kAlphaBlend;
  const std::optional<Factor> s = FactorOf(src);
  const std::optional<Factor> d = FactorOf(dst);
  if (src == BlendBothInvSrcAlpha) {
    blend = {Factor::InvSrcAlpha, Factor::SrcAlpha};
  } else if (s && d) {
    blend = {*s, *d};
  }
  render::SetBlend(device_, blend);
}

// The sprite drawer takes its texture per draw and leaves the bound one alone,
// and a reset device keeps the same texture objects, so lastTexture stays true.
void CDirectGraphics::BindTexture(render::Texture* texture) {
  if (texture == lastTexture) return;
  render::BindTexture(device_, texture);
  lastTexture = texture;
}

void CDirectGraphics::DrawQuad(render::Texture* texture, int x, int y, float scale,
                               bool spriteDrawer, const SourceRect& rect, uint32_t colour) {
  const float texW = static_cast<float>(render::TextureWidth(texture));
  const float texH = static_cast<float>(render::TextureHeight(texture));
  // SDL samples at pixel centres. Shrunk to half, a centre falls on the edge
  // between two texels and renderers round it differently. Pulling the far
  // edge in by half a texel moves every centre just inside the first texel of
  // its pair, where every renderer takes the same one; texture coordinates
  // must stay within the texture, so the near edge cannot move out instead.
  const float bias = scale < 1.0f ? -0.5f : 0.0f;
  const float u0 = rect.left / texW;
  const float u1 = (rect.right + bias) / texW;
  const float v0 = rect.top / texH;
  const float v1 = (rect.bottom + bias) / texH;
  const float left = static_cast<float>(x);
  const float top = static_cast<float>(y);
  const float right = left + (rect.right - rect.left) * scale;
  const float bottom = top + (rect.bottom - rect.top) * scale;
  const render::Vertex corners[4] = {{left, top, colour, u0, v0},
                                     {right, top, colour, u1, v0},
                                     {right, bottom, colour, u1, v1},
                                     {left, bottom, colour, u0, v1}};
  // Both drawers put the same texels on the same pixels; the sprite drawer
  // only keeps to ordinary alpha blending and to its own texture.
  if (spriteDrawer) {
    render::DrawSprite(device_, texture, corners);
  } else {
    BindTexture(texture);
    render::DrawQuad(device_, corners);
  }
}

void CDirectGraphics::DrawSprite(render::Texture* texture, int x, int y, const SourceRect& rect,
                                 uint32_t colour) {
  if (!device_ || !texture) return;
  const int texW = render::TextureWidth(texture);
  const int texH = render::TextureHeight(texture);
  // The whole texture's size decides, not the rectangle's.
  if (x + texW < 0 || x > settings.Width || y + texH < 0 || y > settings.Height) return;
  // The sprite drawer's path makes the texture current too.
  BindTexture(texture);
  DrawQuad(texture, x, y, 1.0f, settings.D3DX_SPRITE == 1, rect, colour);
}

void CDirectGraphics::DrawSpriteEx(render::Texture* texture, int x, int y, float scale,
                                   bool quadOnly, const SourceRect& rect, uint32_t colour) {
  if (!device_ || !texture) return;
  DrawQuad(texture, x, y, scale, !quadOnly && settings.D3DX_SPRITE == 1, rect, colour);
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
