#pragma once
// Full screen in a display mode of its own: the window switches the display
// to the picture's size, where the display can.

namespace platform {
struct Window;
}

namespace render {

// The window switches to the display mode width x height (at refreshRate when
// it is nonzero) and covers it; false when the display has no such mode to
// switch to.
bool EnterFullScreen(platform::Window* window, int width, int height, int refreshRate,
                     bool highColour);
// True when the display has a mode of width x height to switch to, at any rate.
bool DisplayHasMode(platform::Window* window, int width, int height);

}  // namespace render
