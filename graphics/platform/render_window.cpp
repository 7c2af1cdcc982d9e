#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/platform/window_native.h"
#include "graphics/platform/page_canvas.h"
#include "graphics/platform/render_device.h"
#include "graphics/platform/renderer_choice.h"

namespace render {

namespace {

// SDL's software renderer puts its picture on the window through the video
// driver's own framebuffer where it has one (X11). Wayland's has none: there
// SDL offers a texture of an accelerated renderer instead, and `shownThrough`
// says which. SDL decides this once, at the first software renderer, so the
// choice is made before it.
bool BuildSoftware(Device* device, std::string& shownThrough) {
  device->rendererFlags |= SDL_RENDERER_SOFTWARE;
  // Its present says it waits for the retrace and never waits; the game's
  // own frame wait paces it instead (PresentsInVsync).
  device->rendererFlags &= ~SDL_RENDERER_PRESENTVSYNC;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool ownFramebuffer =
      !driver || (strcasecmp(driver, "wayland") != 0 && strcasecmp(driver, "kmsdrm") != 0);
  // Where there is one, the texture would load a whole software OpenGL on a
  // machine without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, ownFramebuffer ? "0" : "1");
  if (!BuildRenderer(device)) return false;
  if (!ownFramebuffer) {
    const char* gl = OpenGlRenderer();
    shownThrough = std::string(gl ? std::string("OpenGL on ") + gl : "an accelerated renderer") +
                   " (the " + driver + " video driver has no framebuffer of its own)";
  }
  return true;
}

std::string RendererName(const Device* device) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(device->renderer, &info) != 0) return "SDL's renderer";
  return std::strcmp(info.name, "software") == 0 ? "the software renderer"
                                                 : std::string("SDL's ") + info.name + " renderer";
}

std::string ShownThrough(const std::string& through) {
  return through.empty() ? "" : ", its picture shown through " + through;
}

// The default choice: SDL's own first choice, OpenGL, unless OpenGL would
// draw on the CPU, where the software renderer draws the game for a tenth of
// the cost. `note` says on stderr what was chosen and why.
bool BuildDefault(Device* device, SDL_Window* window, std::string& note) {
  const Uint32 defaultFlags = device->rendererFlags;
  std::string through;
  // A renderer named in SDL_RENDER_DRIVER is the player's choice; SDL makes
  // it whatever the flags say.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named && *named) {
    if (strcasecmp(named, "software") != 0) return BuildRenderer(device);
    const bool built = BuildSoftware(device, through);
    note = through.empty() ? "" : "the software renderer" + ShownThrough(through);
    return built;
  }
  std::string reason = CertainlySoftware(ReadGpuSignals(window));
  if (reason.empty()) {
    // A GPU may be there: only OpenGL's own renderer string tells.
    if (!BuildRenderer(device)) return false;
    const char* rasteriser = CpuRasteriser(device->renderer);
    if (!rasteriser) return true;
    reason = std::string("OpenGL draws on the CPU here (") + rasteriser + ")";
    DropRenderer(device);
  }
  if (BuildSoftware(device, through)) {
    note = reason + "; using the software renderer" + ShownThrough(through);
    return true;
  }
  device->rendererFlags = defaultFlags;
  if (!BuildRenderer(device)) return false;
  note = reason + ", but the software renderer cannot show here; using " + RendererName(device);
  return true;
}

}  // namespace

bool EnterDesktopFullScreen(platform::Window* window) {
  SDL_Window* native = platform::NativeWindow(window);
  return native && SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void LeaveFullScreen(platform::Window* window) {
  // SDL puts the desktop mode back when the window leaves full screen.
  if (SDL_Window* native = platform::NativeWindow(window)) SDL_SetWindowFullscreen(native, 0);
}

Device* CreateWindowDevice(platform::Window* window, int width, int height, Renderer renderer,
                           bool vsync, bool highColour) {
  SDL_Window* native = platform::NativeWindow(window);
  if (!native) return nullptr;
  Device* device = new Device;
  device->window = native;
  device->width = width;
  device->height = height;
  device->highColour = highColour;
  device->rendererFlags = SDL_RENDERER_TARGETTEXTURE;
  if (vsync) device->rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  device->acceleratedFirst = renderer == Renderer::AcceleratedFirst;
  std::string note;
  std::string through;
  bool built = false;
  switch (renderer) {
    case Renderer::Default:
      built = BuildDefault(device, native, note);
      break;
    // HARD_TL 1 asked for OpenGL, whatever draws it.
    case Renderer::AcceleratedFirst:
      built = BuildRenderer(device);
      break;
    case Renderer::Software:
      built = BuildSoftware(device, through);
      if (!through.empty()) note = "the software renderer" + ShownThrough(through);
      break;
  }
  if (!built) {
    DestroyDevice(device);
    return nullptr;
  }
  if (!note.empty()) std::fprintf(stderr, "vindrel: %s\n", note.c_str());
  FollowPageSize(native);
  return device;
}

}  // namespace render
