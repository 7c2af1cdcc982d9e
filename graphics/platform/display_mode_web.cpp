#include "graphics/platform/display_mode.h"

namespace render {

// A page can neither switch the display's mode nor learn its rate: SDL offers
// it one mode, the screen's size at no known rate, and a switch to it changes
// nothing. So full screen in the browser is always the page's own, over the
// screen as it is, and the game's frame clock paces it whatever config.ini
// asks: an animation frame is no retrace to count 60 game frames a second on,
// as it comes 75, 120 or 144 times a second on many displays.
bool EnterFullScreen(platform::Window*, int, int, int, bool) { return false; }

// No mode to switch to, so none whose rate could stop the game from starting:
// FullScreen=1 with VSYNC_WAIT=1 starts on a screen of the picture's own size
// as on any other.
bool DisplayHasMode(platform::Window*, int, int) { return false; }

}  // namespace render
