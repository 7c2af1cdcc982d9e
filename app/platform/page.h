#pragma once

namespace platform {

// True in a browser, where the page decides the window's size and whether it
// fills the screen; the game then offers neither.
bool PageDecidesWindow();

}  // namespace platform
