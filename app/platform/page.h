#pragma once
#include <string>

#include "app/platform/events.h"

namespace platform {

// True in a browser, where the page decides the window's size and whether it
// fills the screen; the game then offers neither.
bool PageDecidesWindow();

// The page came with a link to a shared run that holds no run the game can
// play (the page says so too); never outside a browser.
bool SharedRunRefused();

// Tells the page the keys the buttons have now, by SDL's names in the order
// of the four button keys (empty: none), and the language of the game's
// texts (config.ini's Language: 0 Japanese, 1 English), for its line that
// names the keys. Outside a browser there is no page to tell.
void ShowButtonKeysOnPage(const std::string (&keys)[kButtonKeyCount], int language);

// True once the title's picture is where the game opens it, or is known not
// to come. In a browser the page fetches it while the logo runs, so that the
// first frame waits for less (web/page.js); on the desktop it is in the game
// folder from the start.
bool TitleImageSettled();

}  // namespace platform
