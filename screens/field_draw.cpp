/*
 * Draws a run: the stars, the figure and the blocks, then the clock with its gauge and, while it
 * is due, the guide. DrawPlay puts these together between BeginScene and EndScene. Drawing also
 * changes state: DrawField moves the stars, DrawHalo takes values from the generator the run
 * depends on, and DrawPlay sets targetFps, so an extra or a missing call in a frame has effects
 * beyond the picture. The sprite helpers put normal blending back after drawing additively, and
 * the bodies drawn next rely on it.
 */
#include "screens/field_draw.h"

#include <array>
#include <cstdlib>
#include <string>

#include "base/app_context.h"
#include "base/application.h"
#include "base/game_files.h"
#include "base/texts.h"
#include "game/field.h"
#include "game/objects.h"
#include "game/record.h"
#include "game/run_state.h"
#include "graphics/direct_graphics.h"
#include "graphics/shift_jis.h"
#include "screens/run_start.h"

namespace {

constexpr SourceRect kBodyCell{0, 0, 32, 32};
constexpr SourceRect kGlowCell{32, 0, 64, 32};
constexpr SourceRect kHaloCell{0, 0, 64, 64};
constexpr float kSpriteScale = 0.5f;

constexpr uint32_t kPlayerColour = 0xFF0000FF;
constexpr uint32_t kTrailColour = 0xFF0080FF;
constexpr uint32_t kGreenColour = 0xFF007F28;
constexpr uint32_t kOrangeColour = 0xFF7F4000;
constexpr uint32_t kGreyColour = 0xFF7F7F7F;
constexpr uint32_t kGlowColour = 0xFF606060;
constexpr uint32_t kFragmentRgb = 0x00FF2080;
// At half scale the halo is 32 pixels wide and the body 16. Moving the halo by half the
// difference, 8, centres it on the body.
constexpr int kHaloOffset = 8;

constexpr int kStarBottom = 510;

constexpr int kGaugeLeft = 2;
// Six lines side by side, at x 2 to 7. The half-transparent outer ones and the paler middle ones
// make the bar look round.
constexpr std::array<uint32_t, 6> kGaugeColours = {0x7FFF007F, 0xFFFF007F, 0xFFFF7F7F,
                                                   0xFFFF7F7F, 0xFFFF007F, 0x7FFF007F};

constexpr int kTutorialFrames = 240;
// Has to stay below kTutorialFrames: in frames 231 to 239 DrawPlay is still inside the guide and
// can put the speed back to 60.
constexpr int kTutorialSlowUntil = 230;
constexpr int kTutorialFont = 16;

// One line of the guide, shown once playFrames has passed `after`: the first appears at 21, not at
// 20.
struct TutorialLine {
  int after;
  int x;
  int y;
  Text text;
  uint32_t colour;
};

constexpr TutorialLine kTutorial[] = {
    {20, 130, 180, Text::GuideHeading, 0xFFFFFFFF}, {40, 170, 210, Text::GuideTurn, 0xFFFFFFFF},
    {60, 170, 240, Text::GuideJump, 0xFFFFFFFF},    {80, 170, 300, Text::GuideBalls, 0xFFFFFFFF},
    {100, 170, 320, Text::GuideDeath, 0xFFFFFFFF},  {120, 30, 400, Text::GuidePointer, 0xFFFF7FFF},
};

// The drawer takes code page 932 bytes; a line is converted again only when
// its text changes (the language, or a key the guide names).
const std::string& TutorialText(std::size_t line) {
  struct Converted {
    std::string utf8, cp932;
  };
  static std::array<Converted, std::size(kTutorial)> texts;
  Converted& text = texts[line];
  const char* said = Say(kTutorial[line].text);
  // Compared by content, so a new text is noticed whether or not Say returns the same pointer.
  if (text.utf8 != said) {
    text.utf8 = said;
    text.cp932 = ToShiftJis(said);
  }
  return text.cp932;
}

// Star 10 gets red 10 and green 50: 0xFF0A32FF. The parts are added, so from star 52 on green
// passes 255 and carries into red; joining them with OR could give other colours.
uint32_t StarColour(int i) {
  return 0xFF000000u + static_cast<uint32_t>(i) * 65536u + 5u * static_cast<uint32_t>(i) * 256u +
         255u;
}

void NormalBlend(CDirectGraphics& graphics) {
  graphics.SetBlendMode(BlendSrcAlpha, BlendInvSrcAlpha);
}

// Body in its tint with normal blending, then the additive glow over it.
void DrawBodyAndGlow(CDirectGraphics& graphics, render::Texture* chara, int x, int y,
                     uint32_t body) {
  graphics.DrawSpriteEx(chara, x, y, kSpriteScale, false, kBodyCell, body);
  graphics.SetBlendMode(BlendOne, BlendOne);
  graphics.DrawSpriteEx(chara, x, y, kSpriteScale, true, kGlowCell, kGlowColour);
  NormalBlend(graphics);
}

// Each halo takes a fresh draw, so the halos flicker and move the generator
// on in every drawn frame, paused or not.
void DrawHalo(CDirectGraphics& graphics, const CBlock& block) {
  // A draw of 300 gives 128 + 44 = 172, the colour 0xFFACACAC. The blending is additive, so the
  // grey sets how bright the halo is.
  const auto grey = static_cast<uint32_t>(128 + appContext.app->AppRandom() % 128);
  const uint32_t colour = 0xFF000000u | grey << 16 | grey << 8 | grey;
  graphics.SetBlendMode(BlendOne, BlendOne);
  graphics.DrawSpriteEx(graphics.GetTexture(kLightImage), block.x - kHaloOffset,
                        block.y - kHaloOffset, kSpriteScale, true, kHaloCell, colour);
  NormalBlend(graphics);
}

uint32_t BodyColour(int kind) {
  switch (kind) {
    case Trail:
      return kTrailColour;
    case Green:
      return kGreenColour;
    case Orange:
      return kOrangeColour;
    default:
      return kGreyColour;
  }
}

}  // namespace

void DrawPlayer(const CPlayer& player) {
  CDirectGraphics& graphics = *appContext.graphics;
  DrawBodyAndGlow(graphics, graphics.GetTexture(kCharaImage), player.x, player.y, kPlayerColour);
}

void DrawBlock(const CBlock& block) {
  CDirectGraphics& graphics = *appContext.graphics;
  render::Texture* chara = graphics.GetTexture(kCharaImage);
  if (block.kind == Trail && block.state == Bursting) {
    // The fragments fade from alpha 124 after the first step to 64 after the sixteenth.
    const auto alpha = static_cast<uint32_t>((32 - block.phaseClock) * 4);
    // Only the body fades: the glow is added with BlendOne, which takes no account of alpha. The
    // top byte of kFragmentRgb is zero to leave room for the alpha. fragX and fragY must be of
    // equal length.
    for (std::size_t i = 0; i < block.fragX.size(); ++i) {
      DrawBodyAndGlow(graphics, chara, block.fragX[i], block.fragY[i], alpha << 24 | kFragmentRgb);
    }
    return;
  }
  DrawBodyAndGlow(graphics, chara, block.x, block.y, BodyColour(block.kind));
  if (block.kind == Green || block.kind == Orange) DrawHalo(graphics, block);
  // Over the halo, which would lighten it: the cross stays dark.
  if (block.kind == Orange && appContext.game.ballMarks != 0)
    graphics.DrawSpriteEx(graphics.GetTexture(kMarkImage), block.x, block.y, kSpriteScale, false,
                          kBodyCell, 0xFFFFFFFF);
}

void DrawField(CGame& game, RunState& run) {
  CDirectGraphics& graphics = *appContext.graphics;
  const int stars = static_cast<int>(run.starY.size());
  if (run.paused) {
    graphics.DrawLargeText(240, 200, "- PAUSE -");
  } else {
    for (int i = 0; i < stars; ++i) {
      // Star i moves 1, 2 or 3 pixels by i % 3, which gives three speeds. On the game-over screen
      // the stars stand still.
      if (game.scene != SceneGameOver) run.starY[i] += i % 3 + 1;
      if (run.starY[i] > kStarBottom) {
        // Uses std::rand and not AppRandom: a value taken here from the run's generator would
        // change the run and part a replay from its recording.
        run.starX[i] = std::rand() % kStarWidth;
        run.starY[i] = 0;
      }
    }
  }
  for (int i = 0; i < stars; ++i) {
    graphics.DrawLine(run.starX[i], run.starY[i], run.starX[i] + 1, run.starY[i], StarColour(i));
  }
  DrawPlayer(run.player);
  for (const CBlock& block : run.blocks) DrawBlock(block);
}

void DrawClock(const RunState& run) {
  CDirectGraphics& graphics = *appContext.graphics;
  const std::string time = FormatTime(static_cast<uint32_t>(run.playFrames));
  graphics.DrawLargeText(10, 460, time.c_str());
  // Three timer units make one pixel: a timer of 300 gives a gauge 100 pixels high, standing on
  // the field's lower edge.
  const int top = kFieldHeight - run.timer / 3;
  for (std::size_t i = 0; i < kGaugeColours.size(); ++i) {
    const int x = kGaugeLeft + static_cast<int>(i);
    graphics.DrawLine(x, top, x, kFieldHeight, kGaugeColours[i]);
  }
}

void DrawPlay(CGame& game) {
  CDirectGraphics& graphics = *appContext.graphics;
  graphics.Clear(0xFF000000);
  graphics.BeginScene();
  RunState& run = currentRun;
  DrawField(game, run);
  DrawClock(run);
  if (run.guideShown && run.playFrames < kTutorialFrames) {
    graphics.SelectTextFont(kTutorialFont);
    // The instructions run at half speed so there is time to read them.
    game.targetFps = 30;
    for (std::size_t i = 0; i < std::size(kTutorial); ++i) {
      const TutorialLine& line = kTutorial[i];
      if (run.playFrames > line.after) {
        graphics.DrawFontText(line.x, line.y, TutorialText(i).c_str(), line.colour);
      }
    }
    // Comes after the 30 above to override it in the guide's last frames. From frame 240 on this
    // block is not entered and leaves targetFps alone.
    if (run.playFrames > kTutorialSlowUntil) game.targetFps = 60;
  }
  graphics.EndScene();
}
