#pragma once
// Inside the render layer: whether the default renderer can take the software
// renderer at once, without making an OpenGL context to read its renderer
// string. That context costs about 90 ms and 70 MiB on a machine without a
// GPU (Mesa's driver and LLVM); the signals here cost well under a
// millisecond, and may only ever answer "certainly software".
#include <SDL.h>

#include <string>

namespace render {

struct GpuSignals {
  bool softwareForced = false;  // LIBGL_ALWAYS_SOFTWARE is true
  bool indirect = false;        // LIBGL_ALWAYS_INDIRECT is true: the X server draws
  std::string galliumDriver;    // GALLIUM_DRIVER, empty when unset
  bool gpuDevice = false;       // a DRM node under /dev/dri, an NVIDIA device or /dev/dxg
  bool x11 = false;             // the window is an X window
  bool serverDri = false;       // its X server offers DRI3, DRI2 or NV-GLX
  bool wayland = false;         // the window is a Wayland surface
  // What the page's WebGL draws with, as the browser names it; empty outside
  // a browser, or where the browser does not say (page_webgl.h).
  std::string webGl;
};

// Why OpenGL would certainly draw on the CPU, said for the player; empty when
// a GPU may be there, and anywhere but on X11, Wayland and a browser whose
// WebGL names a CPU rasteriser. No device node proves nothing by itself (a container
// may hide /dev/dri while the X server hands the device over through DRI3),
// nor does an X server without DRI3 and DRI2 (NVIDIA's own driver has
// neither), so it takes both.
std::string CertainlySoftware(const GpuSignals& signals);

GpuSignals ReadGpuSignals(SDL_Window* window);
// Mesa's GPU drivers open a DRM node; NVIDIA's own driver has devices of its
// own, and Windows' GPU shows in WSL as /dev/dxg.
bool GpuDeviceNode();
// The X server behind an X window offers DRI3, DRI2 or NV-GLX: one round
// trip. False for any other window.
bool ServerOffersDri(SDL_Window* window);

// The renderer string of the current OpenGL context, or null.
const char* OpenGlRenderer();
// That string when the renderer draws through OpenGL on one of Mesa's CPU
// rasterisers, else null. There OpenGL costs most of a core for what the
// software renderer draws with a tenth of one.
const char* CpuRasteriser(SDL_Renderer* renderer);

}  // namespace render
