#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>

#include "base/platform/window_native.h"
#include "graphics/platform/render_device.h"

namespace render {

namespace {

// A mode of exactly width x height (and refreshRate when nonzero), of the
// wanted depth when the display has one, else of any depth.
bool FindMode(int display, int width, int height, int refreshRate, bool highColour,
              SDL_DisplayMode& found) {
  const int bits = highColour ? 24 : 16;
  bool any = false;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w != width || mode.h != height) continue;
    if (refreshRate != 0 && mode.refresh_rate != refreshRate) continue;
    if (!any || static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits) found = mode;
    any = true;
  }
  return any;
}

// The OpenGL renderer string of the renderer's context when it draws on one
// of Mesa's CPU rasterisers, else null. There OpenGL costs most of a core for
// what the software renderer draws with a tenth of one.
const char* CpuRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return nullptr;
  using GetString = const GLubyte* (*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
  if (!name) return nullptr;
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
    if (std::strstr(name, rasteriser)) return name;
  }
  return nullptr;
}

void UseSoftwareRenderer(Device* device) {
  device->rendererFlags |= SDL_RENDERER_SOFTWARE;
  // SDL's software renderer says its present waits for the retrace and never
  // waits; the game's own frame wait paces it instead (PresentsInVsync).
  device->rendererFlags &= ~SDL_RENDERER_PRESENTVSYNC;
  // Otherwise SDL shows the software renderer's picture through an OpenGL
  // texture, which on a machine without a GPU loads a whole software GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

bool OpenRuntime() { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

void CloseRuntime() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool EnterFullScreen(platform::Window* window, int width, int height, int refreshRate,
                     bool highColour) {
  SDL_Window* native = platform::NativeWindow(window);
  if (!native) return false;
  const int display = SDL_GetWindowDisplayIndex(native);
  SDL_DisplayMode mode;
  if (display < 0 || !FindMode(display, width, height, refreshRate, highColour, mode)) return false;
  if (SDL_SetWindowDisplayMode(native, &mode) != 0 ||
      SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN) != 0) {
    LeaveFullScreen(window);
    return false;
  }
  return true;
}

bool DisplayHasMode(platform::Window* window, int width, int height) {
  SDL_Window* native = platform::NativeWindow(window);
  const int display = native ? SDL_GetWindowDisplayIndex(native) : -1;
  SDL_DisplayMode mode;
  return display >= 0 && FindMode(display, width, height, 0, true, mode);
}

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
  if (renderer == Renderer::Software) UseSoftwareRenderer(device);
  device->acceleratedFirst = renderer == Renderer::AcceleratedFirst;
  if (!BuildRenderer(device)) {
    DestroyDevice(device);
    return nullptr;
  }
  // Only the default choice gives way; HARD_TL 1 asked for OpenGL, whatever draws it.
  if (renderer == Renderer::Default) {
    if (const char* rasteriser = CpuRasteriser(device->renderer)) {
      std::fprintf(stderr,
                   "vindrel: OpenGL draws on the CPU here (%s); using the software renderer\n",
                   rasteriser);
      const Uint32 defaultFlags = device->rendererFlags;
      DropRenderer(device);
      UseSoftwareRenderer(device);
      if (!BuildRenderer(device)) {
        device->rendererFlags = defaultFlags;
        if (!BuildRenderer(device)) {
          DestroyDevice(device);
          return nullptr;
        }
      }
    }
  }
  return device;
}

}  // namespace render
