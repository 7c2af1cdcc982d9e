// When the default renderer may take the software renderer without asking
// OpenGL: only when nothing leaves room for a GPU.
#include "graphics/platform/renderer_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SignalCase {
  const char* name;
  render::GpuSignals signals;
  bool certainlySoftware;
};

render::GpuSignals X11(bool gpuDevice, bool serverDri) {
  render::GpuSignals signals;
  signals.x11 = true;
  signals.gpuDevice = gpuDevice;
  signals.serverDri = serverDri;
  return signals;
}

render::GpuSignals Wayland(bool gpuDevice) {
  render::GpuSignals signals;
  signals.wayland = true;
  signals.gpuDevice = gpuDevice;
  return signals;
}

render::GpuSignals With(render::GpuSignals signals, const char* gallium, bool forced,
                        bool indirect = false) {
  signals.galliumDriver = gallium;
  signals.softwareForced = forced;
  signals.indirect = indirect;
  return signals;
}

// A page in a browser: no window system, only what its WebGL draws with.
render::GpuSignals Page(const char* webGl) {
  render::GpuSignals signals;
  signals.webGl = webGl;
  return signals;
}

class CertainlySoftwareTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(CertainlySoftwareTest, AnswersSoftwareOnlyWithoutRoomForAGpu) {
  const SignalCase& c = GetParam();
  const std::string reason = render::CertainlySoftware(c.signals);
  EXPECT_EQ(!reason.empty(), c.certainlySoftware) << reason;
}

const SignalCase kCases[] = {
    {"XvfbWithoutDevices", X11(false, false), true},
    // A container that hides /dev/dri still gets the device through DRI3.
    {"HiddenDevicesButServerDri", X11(false, true), false},
    // NVIDIA's own driver: devices of its own, no DRI3 or DRI2 on the server.
    {"DeviceWithoutServerDri", X11(true, false), false},
    {"DesktopWithGpu", X11(true, true), false},
    {"WaylandWithoutDevices", Wayland(false), true},
    {"WaylandWithDevice", Wayland(true), false},
    // Any other video driver, or a browser that does not say what its WebGL
    // draws with: nothing to look at.
    {"OtherWindowSystem", render::GpuSignals{}, false},
    {"ChromeOnSwiftShader",
     Page("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
          "SwiftShader driver)"),
     true},
    {"BrowserOnLlvmpipe", Page("ANGLE (Mesa, llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5)"), true},
    {"BrowserOnGpu", Page("ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)"),
     false},
    {"ForcedSoftwareDespiteGpu", With(X11(true, true), "", true), true},
    {"ForcedLlvmpipeDespiteGpu", With(X11(true, true), "llvmpipe", true), true},
    {"CpuGalliumWithoutDevices", With(X11(false, false), "softpipe", false), true},
    {"CpuGalliumWithGpu", With(X11(true, true), "llvmpipe", false), false},
    // Zink and d3d12 draw on a GPU through Mesa's software path (d3d12 in WSL,
    // which has no /dev/dri).
    {"ZinkWithoutDevices", With(X11(false, false), "zink", false), false},
    {"D3d12ForcedSoftware", With(Wayland(false), "d3d12", true), false},
    // Indirect OpenGL draws in the X server, wherever that is.
    {"IndirectWithoutDevices", With(X11(false, false), "", false, true), false},
};

INSTANTIATE_TEST_SUITE_P(Signals, CertainlySoftwareTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
