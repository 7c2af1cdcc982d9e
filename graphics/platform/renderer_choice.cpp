/*
 * Judges whether OpenGL would draw on the CPU, first from cheap hints and then, if needed, from a
 * live context. ReadGpuSignals gathers the environment, device nodes, window system and WebGL name
 * into one struct, and CertainlySoftware turns that struct alone into a reason text. CpuRasteriser
 * asks the context itself, so it can answer only once a renderer is built. An empty or null answer
 * from either judge means no proof of CPU drawing, not proof of a GPU.
 */
#include "graphics/platform/renderer_choice.h"

#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "graphics/platform/page_webgl.h"

namespace render {

namespace {

// As Mesa reads its switches: only a clear yes counts.
bool EnvironmentSaysYes(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return false;
  for (const char* yes : {"1", "true", "y", "yes"}) {
    // Case is ignored, so "TRUE" counts; "on" or "2" does not.
    if (strcasecmp(value, yes) == 0) return true;
  }
  return false;
}

bool IsCpuRasteriser(const std::string& gallium) {
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swr"}) {
    if (gallium == rasteriser) return true;
  }
  return false;
}

}  // namespace

// The first test that decides wins: with GALLIUM_DRIVER=zink and LIBGL_ALWAYS_SOFTWARE=1 the
// answer is empty, because the driver is looked at before the forced switch.
std::string CertainlySoftware(const GpuSignals& signals) {
  // In a browser WebGL alone draws, whatever the environment says; SwiftShader
  // is Chrome's CPU rasteriser, llvmpipe and softpipe Mesa's under any browser.
  for (const char* rasteriser : {"SwiftShader", "llvmpipe", "softpipe"}) {
    if (signals.webGl.find(rasteriser) != std::string::npos)
      return "the browser's WebGL draws on the CPU here (" + signals.webGl + ")";
  }
  // Another Gallium driver (zink, d3d12) may draw on a GPU through Mesa's
  // software path, and indirect OpenGL draws where the X server is.
  if (!signals.galliumDriver.empty() && !IsCpuRasteriser(signals.galliumDriver)) return "";
  if (signals.indirect) return "";
  if (signals.softwareForced) return "LIBGL_ALWAYS_SOFTWARE has OpenGL draw on the CPU";
  // Without a known window system, as with a null window, missing devices prove nothing. On
  // Wayland serverDri stays false, so the device nodes alone decide.
  if (signals.gpuDevice || signals.serverDri || !(signals.x11 || signals.wayland)) return "";
  return signals.x11 ? "no GPU here (no DRI or NVIDIA device, no DRI3 or DRI2 on the X server)"
                     : "no GPU here (no DRI or NVIDIA device)";
}

bool GpuDeviceNode() {
  for (const char* device : {"/dev/nvidiactl", "/dev/nvidia0", "/dev/dxg"}) {
    // F_OK asks only whether the node exists, so one this user may not open still counts.
    if (access(device, F_OK) == 0) return true;
  }
  DIR* folder = opendir("/dev/dri");
  if (!folder) return false;
  bool found = false;
  while (const dirent* entry = readdir(folder)) {
    if (std::strncmp(entry->d_name, "card", 4) == 0 ||
        std::strncmp(entry->d_name, "renderD", 7) == 0) {
      found = true;
      break;
    }
  }
  closedir(folder);
  return found;
}

bool ServerOffersDri(SDL_Window* window) {
  bool offered = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  int count = 0;
  char** names = XListExtensions(info.info.x11.display, &count);
  for (int i = 0; i < count; ++i) {
    for (const char* dri : {"DRI3", "DRI2", "NV-GLX"}) {
      if (std::strcmp(names[i], dri) == 0) offered = true;
    }
  }
  if (names) XFreeExtensionList(names);
#else
  (void)window;
#endif
  return offered;
}

GpuSignals ReadGpuSignals(SDL_Window* window) {
  GpuSignals signals;
  signals.softwareForced = EnvironmentSaysYes("LIBGL_ALWAYS_SOFTWARE");
  signals.indirect = EnvironmentSaysYes("LIBGL_ALWAYS_INDIRECT");
  if (const char* gallium = std::getenv("GALLIUM_DRIVER")) signals.galliumDriver = gallium;
  signals.gpuDevice = GpuDeviceNode();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info)) {
    signals.x11 = info.subsystem == SDL_SYSWM_X11;
    signals.wayland = info.subsystem == SDL_SYSWM_WAYLAND;
  }
  // Needs x11 from just above; the && spares other windows the round trip.
  signals.serverDri = signals.x11 && ServerOffersDri(window);
  signals.webGl = PageWebGlRenderer();
  return signals;
}

const char* OpenGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  using GetString = const GLubyte* (*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
}

const char* CpuRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Six characters are compared, so "opengles2" passes as well as "opengl".
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return nullptr;
  const char* name = OpenGlRenderer();
  if (!name) return nullptr;
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
    // The returned text is OpenGL's own, not a copy: BuildDefault puts it into its reason before
    // it drops the renderer.
    if (std::strstr(name, rasteriser)) return name;
  }
  return nullptr;
}

}  // namespace render
