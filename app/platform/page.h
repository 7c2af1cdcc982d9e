#pragma once

namespace platform {

// True in a browser, where the page decides the window's size and whether it
// fills the screen; the game then offers neither.
bool PageDecidesWindow();

// True once the title's picture is where the game opens it, or is known not
// to come. In a browser the page fetches it while the logo runs, so that the
// first frame waits for less (web/page.js); on the desktop it is in the game
// folder from the start.
bool TitleImageSettled();

}  // namespace platform
