#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/graphics_config.h"
#include "base/texts.h"
#include "graphics/texture_data.h"

namespace platform {
struct Window;
}
namespace render {
class Device;
struct Texture;
class Font;
struct Stats;
}  // namespace render

// The texture that BindTexture last made current for the quads; none at
// first. Releasing that texture forgets it.
extern render::Texture* lastTexture;

// Direct3D-style blend factors, as SetBlendMode takes them. The two "both"
// factors set the pair from the source factor alone.
enum BlendFactor {
  BlendZero = 1,
  BlendOne = 2,
  BlendSrcColour = 3,
  BlendInvSrcColour = 4,
  BlendSrcAlpha = 5,
  BlendInvSrcAlpha = 6,
  BlendDestAlpha = 7,
  BlendInvDestAlpha = 8,
  BlendDestColour = 9,
  BlendInvDestColour = 10,
  BlendSrcAlphaSat = 11,
  BlendBothSrcAlpha = 12,
  BlendBothInvSrcAlpha = 13
};

enum InitResult { Ok = 0, NoRuntime = 1, NoDevice = 2, NoSpriteDrawer = 3, RefreshRateRefused = 4 };

// A source rectangle in texels; right and bottom are exclusive.
struct SourceRect {
  int left, top, right, bottom;
};

// Raised by LoadTexture when an image cannot be loaded; the text is the
// game's own, the path says which file it was.
class TextureLoadError : public std::runtime_error {
 public:
  explicit TextureLoadError(std::string file = "")
      : std::runtime_error(Say(Text::ImageMissing)), path(std::move(file)) {}
  std::string path;
};

// The graphics object: display device, texture cache, sprites, lines, texts.
class CDirectGraphics {
 public:
  CDirectGraphics();
  virtual ~CDirectGraphics();

  CDirectGraphics(const CDirectGraphics&) = delete;
  CDirectGraphics& operator=(const CDirectGraphics&) = delete;

  // Device for the main window.
  int Initialize(GraphicsConfig config, platform::Window* mainWindow);
  // Device that draws into an off-screen surface of Width x Height (tests,
  // benchmarks). HARD_TL still chooses the renderer.
  int InitializeOffscreen(GraphicsConfig config);

  // Frame.
  void SetRenderStates();
  void Clear(uint32_t colour);
  void BeginScene();
  void EndScene();
  void Present();
  // True when the display's retrace paces the frames, so that the frame
  // driver leaves out its own wait: full screen with VSYNC_WAIT, in the mode
  // the game switched to, on a renderer whose present waits for the retrace.
  bool DisplayPacesFrames() const;
  // Alt+Enter: from the window to full screen on the desktop's own mode, or
  // from any full screen back to the window. Draws nothing; the back buffer
  // and the game go on as they were.
  void ToggleFullScreen();
  bool FullScreenShown() const;
  // The picture's pixel under a point of the window given as fractions of its
  // size; false off the picture or without a device.
  bool PictureAt(float across, float down, int& x, int& y) const;
  void SetFog(float start, float end);

  // Texture cache.
  int LoadTexture(const char* name);
  // As LoadTexture, but false instead of TextureLoadError, for a picture the
  // game does without: the browser build catches no exceptions.
  bool TryLoadTexture(const char* name);
  int FindTexture(const char* name) const;
  render::Texture* GetTexture(const char* name) const;
  void UnloadTexture(const char* name);
  void ReleaseAllTextures();

  // Sprites, quads and lines.
  void SetBlendMode(int src, int dst);
  void DrawSprite(render::Texture* texture, int x, int y, const SourceRect& rect, uint32_t colour);
  void DrawSpriteEx(render::Texture* texture, int x, int y, float scale, bool quadOnly,
                    const SourceRect& rect, uint32_t colour);
  void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour);
  void BeginSpriteBatch();
  void EndSpriteBatch();

  // Text. Strings are Shift-JIS (code page 932) bytes.
  void DrawLargeText(int x, int y, const char* text);
  void DrawSmallText(int x, int y, const char* text, uint32_t colour);
  void DrawFontText(int x, int y, const char* text, uint32_t colour);
  void SelectTextFont(int height);

  // The back buffer's pixels as 0xAARRGGBB, row by row (tests, screenshots).
  std::vector<uint32_t> ReadPixels() const;
  // Off: SDL draws everything, also what the software renderer's own drawer
  // would; the reference that drawer is held to (tests).
  void SetOwnDrawing(bool on);

  // What the device was asked to do: binds, sprite batches, text renders.
  const render::Stats& RenderStats() const;

  std::vector<CD3DTextureData> textureList;
  int textHeight = 0;
  GraphicsConfig settings;
  int loadedCount = 0;
  // Where image names are looked up, ending in '/': the program's folder.
  std::string imageFolder;
  // The FOG switch as SetFog left it, and its range in depth.
  bool fogEnabled = false;
  float fogStart = 0;
  float fogEnd = 0;

 private:
  // The system font's pixel heights, opened once; SelectTextFont picks one
  // of them.
  static constexpr int kFontHeights[] = {8, 16, 24, 32, 64};
  static constexpr int kFontCount = sizeof kFontHeights / sizeof kFontHeights[0];

  // Fontconfig and the faces cost start-up time the first frame does not
  // need: the fonts open with the second present, or when a text asks for
  // one before.
  void OpenFonts();
  // Full screen with VSYNC_WAIT: a 60 Hz mode whose retrace is to pace the frames.
  bool PacingAsked() const;
  void RestoreDisplay();
  // Destroys a texture the device made, and forgets it as the bound one.
  static void ReleaseTexture(render::Texture*& texture);
  void BindTexture(render::Texture* texture);
  // The rectangle scaled about (x, y), by the own quads or the sprite drawer.
  void DrawQuad(render::Texture* texture, int x, int y, float scale, bool spriteDrawer,
                const SourceRect& rect, uint32_t colour);

  render::Device* device_ = nullptr;
  platform::Window* window_ = nullptr;
  bool videoOpen_ = false;
  // What the window shows: itself, a display mode switched to, or the desktop
  // covered in its own mode.
  enum class Shown { Window, ModeSwitched, Desktop };
  Shown shown_ = Shown::Window;
  bool fontsOpen_ = false;
  bool firstPresented_ = false;
  render::Font* systemFonts_[kFontCount] = {};
  render::Font* textFont_ = nullptr;
};
