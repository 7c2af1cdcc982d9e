#include <SDL.h>

#include <vector>

#include "graphics/platform/render_device.h"

// The game's blend factors on SDL's blend modes: composed where the renderer
// takes composed modes, else SDL's own modes standing in for the pairs the
// game uses, with the source's alpha made what each stand-in needs.
namespace render {
namespace {

// A copy of the texture with every alpha at 255, for the stand-ins below
// that must not weigh the source by its alpha.
SDL_Texture* OpaqueCopy(Device* device, Texture* texture) {
  if (texture->opaque) return texture->opaque;
  const uint32_t* texels = texture->Texels();
  std::vector<uint32_t> opaque(texels,
                               texels + static_cast<size_t>(texture->width) * texture->height);
  for (uint32_t& texel : opaque) texel |= 0xFF000000u;
  texture->opaque = SDL_CreateTexture(device->drawing, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, texture->width, texture->height);
  if (!texture->opaque) return nullptr;
  SDL_SetTextureScaleMode(texture->opaque, SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture->opaque, nullptr, opaque.data(), texture->width * 4);
  return texture->opaque;
}

SDL_BlendFactor SdlFactor(Factor factor) {
  switch (factor) {
    case Factor::Zero:
      return SDL_BLENDFACTOR_ZERO;
    case Factor::One:
      return SDL_BLENDFACTOR_ONE;
    case Factor::SrcColour:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case Factor::InvSrcColour:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case Factor::SrcAlpha:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case Factor::InvSrcAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case Factor::DestColour:
      return SDL_BLENDFACTOR_DST_COLOR;
    case Factor::InvDestColour:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
  return SDL_BLENDFACTOR_ONE;
}

// The software renderer's own modes, and the pairs each gives exactly once
// the source's alpha is made what the mode needs: ADD weighs the source by its
// alpha (255 makes that one, 0 adds nothing), BLEND with alpha 255 replaces.
enum class StandInAlpha { AsItIs, Opaque, Clear };
struct StandIn {
  Blend blend;
  SDL_BlendMode mode;
  StandInAlpha alpha;
};
constexpr StandIn kStandIns[] = {
    {{Factor::One, Factor::One}, SDL_BLENDMODE_ADD, StandInAlpha::Opaque},
    {{Factor::SrcAlpha, Factor::One}, SDL_BLENDMODE_ADD, StandInAlpha::AsItIs},
    {{Factor::Zero, Factor::One}, SDL_BLENDMODE_ADD, StandInAlpha::Clear},
    {{Factor::One, Factor::Zero}, SDL_BLENDMODE_BLEND, StandInAlpha::Opaque},
    {{Factor::DestColour, Factor::Zero}, SDL_BLENDMODE_MOD, StandInAlpha::AsItIs},
    {{Factor::Zero, Factor::SrcColour}, SDL_BLENDMODE_MOD, StandInAlpha::AsItIs},
    {{Factor::DestColour, Factor::InvSrcAlpha}, SDL_BLENDMODE_MUL, StandInAlpha::AsItIs},
};

}  // namespace

// The same factors weigh colour and alpha, as in Direct3D.
SDL_BlendMode Composed(Blend blend) {
  const SDL_BlendFactor src = SdlFactor(blend.src);
  const SDL_BlendFactor dst = SdlFactor(blend.dst);
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                    SDL_BLENDOPERATION_ADD);
}

// The SDL texture and blend mode for a draw with the given blend; colour's
// alpha becomes what a stand-in needs.
SDL_Texture* Prepare(Device* device, Texture* texture, Blend blend, uint32_t& colour) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_Texture* sdl = texture ? texture->sdl : nullptr;
  if (blend == kAlphaBlend) {
    // SDL's own mode: the same pixels on every renderer.
  } else if (device->customBlends) {
    mode = Composed(blend);
  } else {
    for (const StandIn& standIn : kStandIns) {
      if (!(standIn.blend == blend)) continue;
      mode = standIn.mode;
      if (standIn.alpha == StandInAlpha::Opaque) {
        colour |= 0xFF000000u;
        if (texture) sdl = OpaqueCopy(device, texture);
      } else if (standIn.alpha == StandInAlpha::Clear) {
        colour &= 0x00FFFFFFu;
      }
    }
  }
  if (sdl) {
    SDL_SetTextureBlendMode(sdl, mode);
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
  } else {
    SDL_SetRenderDrawBlendMode(device->drawing, mode);
  }
  return sdl;
}

}  // namespace render
