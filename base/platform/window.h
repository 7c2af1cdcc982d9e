#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The main window; opaque to the game. The render layer reaches the native
// window through window_native.h.
struct Window;

// Starts the video system on the desktop's own drivers. SDL's off-screen and
// dummy drivers run only when SDL_VIDEODRIVER names them. False when none
// starts; VideoError says why.
bool OpenVideo();
std::string VideoError();
// Ends what OpenVideo started, once every window and device made on it are
// gone; each OpenVideo that succeeded takes one CloseVideo.
void CloseVideo();

// The client area that CreateMainWindow asks for: width x height, in a
// window times `scale` (below 0 as 1), and a scale above 1 never past the
// desktop the window opens on, which is asked first. Called once the video
// system is open.
struct WindowSize {
  long long width, height;
};
WindowSize MainWindowSize(int width, int height, bool fullScreen, int scale);
// A fixed-size window whose client area is `scale` times width x height (0:
// the largest whole multiple that fits the desktop; below 0 as 1). A window
// for full screen is borderless and width x height.
Window* CreateMainWindow(const char* caption, int width, int height, bool fullScreen,
                         int scale = 1);
// WindowScale 0: the window grows to the largest fit on its desktop; a larger
// WindowScale than fits shrinks to that fit and says so on stderr. Called
// once the renderer has made the window for good (OpenGL remakes it), so that
// the window manager places the grown window and not its forerunner.
void FitWindowToDesktop(Window* window);
// WindowScale changed while the game runs: a framed window takes the new
// factor at once, fitted as above; a full-screen one when it is framed again.
void SetWindowScale(Window* window, int scale);
// The window's icon (on X11 its _NET_WM_ICON, which task bars and window
// switchers show): width x height texels 0xAARRGGBB, row by row.
void SetWindowIcon(Window* window, int width, int height, const std::vector<uint32_t>& argb);
// A window made for full screen, back from it: framed, at its windowed size.
void ShowFramedWindow(Window* window);
void DestroyMainWindow(Window* window);

void ShowCursor(bool show);
// Stops input-method composition in the game window; true when it was running.
bool DetachInputMethod();
void AttachInputMethod();

}  // namespace platform
