#include "graphics/direct_graphics.h"

#include <cstdio>
#include <optional>
#include <string>

#include "base/platform/program_folder.h"
#include "base/platform/window.h"
#include "graphics/platform/display_mode.h"
#include "graphics/platform/render.h"

namespace {

// The face the game asks for; fontconfig answers with the Japanese Gothic
// face installed, as long as the language is named.
constexpr const char* kFontPattern = "MS UI Gothic:lang=ja";

// HARD_TL 0 the default renderer, 1 accelerated first, 2 software; any other
// value makes no device at all.
std::optional<render::Renderer> RendererFor(int hardTl) {
  switch (hardTl) {
    case 0:
      return render::Renderer::Default;
    case 1:
      return render::Renderer::AcceleratedFirst;
    case 2:
      return render::Renderer::Software;
    default:
      return std::nullopt;
  }
}

// Full screen with BIT 0 has a 16-bit back buffer; every other picture 32.
bool HighColour(const GraphicsConfig& settings) {
  return settings.FullScreen == 0 || settings.BIT != 0;
}

}  // namespace

CDirectGraphics::CDirectGraphics() : imageFolder(platform::ProgramFolder()) {}

// The device's textures are released here, beside the device they go before.
void CDirectGraphics::ReleaseTexture(render::Texture*& texture) {
  if (!texture) return;
  // A later texture may be made at the same address; the quads must not take
  // it for the one already bound.
  if (lastTexture == texture) lastTexture = nullptr;
  render::DestroyTexture(texture);
  texture = nullptr;
}

void CDirectGraphics::ReleaseAllTextures() {
  for (CD3DTextureData& entry : textureList) ReleaseTexture(entry.texture);
  textureList.clear();
  loadedCount = 0;
}

CDirectGraphics::~CDirectGraphics() {
  ReleaseAllTextures();
  for (render::Font*& font : systemFonts_) {
    render::CloseFont(font);
    font = nullptr;
  }
  textFont_ = nullptr;
  RestoreDisplay();
  render::DestroyDevice(device_);
  if (videoOpen_) platform::CloseVideo();
}

int CDirectGraphics::Initialize(GraphicsConfig config, platform::Window* mainWindow) {
  settings = config;
  window_ = mainWindow;
  // The window's video system, which start-up opened already: the graphics
  // object holds it open for as long as it lives.
  if (!platform::OpenVideo()) return NoRuntime;
  videoOpen_ = true;

  const bool fullScreen = settings.FullScreen != 0;
  const bool highColour = HighColour(settings);
  if (PacingAsked()) {
    if (render::EnterFullScreen(window_, settings.Width, settings.Height, 60, highColour)) {
      shown_ = Shown::ModeSwitched;
    } else if (render::DisplayHasMode(window_, settings.Width, settings.Height)) {
      // The size is there but not at 60 Hz. A display without the size at
      // all gets the desktop full screen below instead of no game.
      return RefreshRateRefused;
    }
  }

  const std::optional<render::Renderer> renderer = RendererFor(settings.HARD_TL);
  if (!renderer) {
    // No device is made, and so no sprite drawer either.
    RestoreDisplay();
    return NoSpriteDrawer;
  }
  if (fullScreen && shown_ == Shown::Window) {
    if (!PacingAsked() &&
        render::EnterFullScreen(window_, settings.Width, settings.Height, 0, highColour)) {
      shown_ = Shown::ModeSwitched;
    } else if (render::EnterDesktopFullScreen(window_)) {
      shown_ = Shown::Desktop;
    } else {
      return NoDevice;
    }
  }
  // Only a switched mode has a retrace of its own to wait for; on the
  // desktop's mode the frame wait paces the game.
  device_ = render::CreateWindowDevice(window_, settings.Width, settings.Height, *renderer,
                                       shown_ == Shown::ModeSwitched, highColour);
  if (!device_) {
    RestoreDisplay();
    return NoDevice;
  }
  // The sharp look's smoothing step costs the software renderer more than a
  // frame can spare at 1920 x 1080 (bench_present): there whole factors only.
  const bool wholeOnly = settings.IntegerScale != 0 || render::DrawsInSoftware(device_);
  render::SetLook(device_, wholeOnly ? render::Look::Whole : render::Look::Sharp);
  textHeight = 16;
  return Ok;
}

int CDirectGraphics::InitializeOffscreen(GraphicsConfig config) {
  settings = config;
  if (!RendererFor(settings.HARD_TL)) return NoSpriteDrawer;
  device_ =
      render::CreateSurfaceDevice(settings.Width, settings.Height, 0, 0, HighColour(settings));
  if (!device_) return NoDevice;
  textHeight = 16;
  return Ok;
}

void CDirectGraphics::OpenFonts() {
  if (fontsOpen_) return;
  fontsOpen_ = true;
  std::string failure;
  systemFonts_[0] = render::OpenFont(kFontPattern, kFontHeights[0], failure);
  // The game plays on without its texts, as it always did without a font;
  // this line says what it lacks.
  if (!systemFonts_[0])
    std::fprintf(stderr,
                 "vindrel: no font for the game's texts: %s; the game goes on without them "
                 "(the package fonts-ipafont-gothic has the font)\n",
                 failure.c_str());
  for (int i = 1; i < kFontCount; ++i)
    systemFonts_[i] = render::ResizedFont(systemFonts_[0], kFontHeights[i]);
  textFont_ = systemFonts_[1];
}

bool CDirectGraphics::PacingAsked() const {
  return settings.FullScreen != 0 && settings.VSYNC_WAIT != 0;
}

void CDirectGraphics::RestoreDisplay() {
  if (shown_ != Shown::Window) render::LeaveFullScreen(window_);
  shown_ = Shown::Window;
}

bool CDirectGraphics::FullScreenShown() const { return shown_ != Shown::Window; }

void CDirectGraphics::ToggleFullScreen() {
  if (!window_ || !device_) return;
  if (shown_ == Shown::Window) {
    if (render::EnterDesktopFullScreen(window_)) shown_ = Shown::Desktop;
    return;
  }
  RestoreDisplay();
  platform::ShowFramedWindow(window_);
  // Back in a window, the frame wait alone paces the game.
  render::SetVsync(device_, false);
}

bool CDirectGraphics::PictureAt(float across, float down, int& x, int& y) const {
  return device_ && render::PicturePoint(device_, across, down, x, y);
}

const render::Stats& CDirectGraphics::RenderStats() const { return render::DeviceStats(device_); }

void CDirectGraphics::SetRenderStates() {
  // Every frame starts with ordinary alpha blending, whatever the last one left.
  if (device_) render::SetBlend(device_, render::kAlphaBlend);
}

void CDirectGraphics::Clear(uint32_t colour) {
  if (device_) render::Clear(device_, colour);
}

// The back buffer is the render target from start to end, so a scene needs
// no bracket of its own.
void CDirectGraphics::BeginScene() {}
void CDirectGraphics::EndScene() {}

void CDirectGraphics::Present() {
  // The fonts wait for the second frame, so the first one comes sooner; the
  // logo's first frames are black.
  if (firstPresented_) OpenFonts();
  firstPresented_ = true;
  if (device_ && !render::Present(device_)) render::Reset(device_);
}

bool CDirectGraphics::DisplayPacesFrames() const {
  return PacingAsked() && shown_ == Shown::ModeSwitched && device_ &&
         render::PresentsInVsync(device_);
}

void CDirectGraphics::SetFog(float start, float end) {
  if (settings.FOG == 0) return;
  // Everything lies at depth 0, in front of where the fog begins (the game
  // asks for 20 to 500), so no colour changes and nothing is drawn otherwise.
  fogEnabled = true;
  fogStart = start;
  fogEnd = end;
}

void CDirectGraphics::SetOwnDrawing(bool on) {
  if (device_) render::SetOwnDrawing(device_, on);
}

std::vector<uint32_t> CDirectGraphics::ReadPixels() const {
  return device_ ? render::ReadPixels(device_) : std::vector<uint32_t>{};
}
