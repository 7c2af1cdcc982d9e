// What each way of telling whether a GPU may be there costs the default
// renderer at start-up, in a real window (run it under Xvfb or on a desktop):
// the device nodes, the X server's extensions, EGL's list of devices, and
// SDL's OpenGL renderer made to read its renderer string; beside the anchor,
// SDL's software renderer, which the game makes in any case. Each probe runs
// in a fresh child, so that no library it loads is there yet; the time it
// takes and how much the resident memory grows over it.
//
//   build/bench/bench_renderer_choice [runs]

#include "graphics/platform/renderer_choice.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.h"

namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// EGL's device list, loaded as a probe would load it. The few names are
// declared here, so the benchmark needs no EGL headers.
using EglProc = void* (*)(const char*);
using EglQueryDevices = unsigned (*)(int, void**, int*);
using EglQueryDeviceString = const char* (*)(void*, int);
constexpr int kEglExtensions = 0x3055;

std::string EglDevices() {
  void* egl = SDL_LoadObject("libEGL.so.1");
  const auto getProc =
      egl ? reinterpret_cast<EglProc>(SDL_LoadFunction(egl, "eglGetProcAddress")) : nullptr;
  if (!getProc) return "no EGL";
  const auto queryDevices = reinterpret_cast<EglQueryDevices>(getProc("eglQueryDevicesEXT"));
  const auto queryString =
      reinterpret_cast<EglQueryDeviceString>(getProc("eglQueryDeviceStringEXT"));
  void* devices[16];
  int count = 0;
  if (!queryDevices || !queryString || !queryDevices(16, devices, &count)) return "no device list";
  std::string found;
  for (int i = 0; i < count; ++i) {
    const char* extensions = queryString(devices[i], kEglExtensions);
    // Mesa's software device names the DRM extensions as well.
    const bool software = extensions && std::strstr(extensions, "EGL_MESA_device_software");
    const bool drm = extensions && std::strstr(extensions, "EGL_EXT_device_drm");
    found += software ? "software " : drm ? "DRM " : "other ";
  }
  return found.empty() ? "none" : found;
}

// The child: a window, then one probe; prints milliseconds and MiB grown.
int Probe(const char* name) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* window = SDL_CreateWindow("Vindrel probe", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
  if (!window) return 2;
  std::string answer;
  const double before = ResidentMiB();
  const auto start = std::chrono::steady_clock::now();
  if (std::strcmp(name, "software") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    answer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) ? "made" : SDL_GetError();
  } else if (std::strcmp(name, "devices") == 0) {
    answer = render::GpuDeviceNode() ? "a GPU device" : "no GPU device";
  } else if (std::strcmp(name, "x-server") == 0) {
    answer = render::ServerOffersDri(window) ? "DRI offered" : "no DRI";
  } else if (std::strcmp(name, "egl") == 0) {
    answer = EglDevices();
  } else if (std::strcmp(name, "opengl") == 0) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    const char* gl = SDL_CreateRenderer(window, -1, 0) ? render::OpenGlRenderer() : nullptr;
    answer = gl ? gl : SDL_GetError();
  } else {
    return 2;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%f %f %s\n", ms, ResidentMiB() - before, answer.c_str());
  SDL_Quit();
  return 0;
}

struct Measured {
  std::vector<double> ms, mib;
  std::string answer;
};

bool RunProbe(const char* name, Measured& measured) {
  const std::string command =
      std::string("/proc/") + std::to_string(getpid()) + "/exe --probe " + name;
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  double ms = 0, mib = 0;
  char answer[256] = "";
  const bool read = std::fscanf(child, "%lf %lf %255[^\n]", &ms, &mib, answer) == 3;
  if (pclose(child) != 0 || !read) return false;
  measured.ms.push_back(ms);
  measured.mib.push_back(mib);
  measured.answer = answer;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) return Probe(argv[2]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* const probes[] = {"software", "devices", "x-server", "egl", "opengl"};
  Measured measured[5];
  // Each run takes every probe once, so a burst of load falls on all alike.
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < 5; ++p) {
      if (!RunProbe(probes[p], measured[p])) {
        std::fprintf(stderr, "probe %s failed in run %d\n", probes[p], i + 1);
        return 1;
      }
    }
  }
  std::printf("%d runs\n", runs);
  for (int p = 0; p < 5; ++p) {
    const std::string name = probes[p];
    std::vector<double> ratio;
    for (int i = 0; i < runs; ++i) ratio.push_back(measured[p].ms[i] / measured[0].ms[i]);
    std::printf("%s: %s\n", name.c_str(), measured[p].answer.c_str());
    bench::PrintSpread((name + ": time").c_str(), measured[p].ms, "ms");
    bench::PrintSpread((name + ": time / software renderer").c_str(), ratio, "x");
    bench::PrintSpread((name + ": resident memory grown").c_str(), measured[p].mib, "MiB");
  }
  return 0;
}
