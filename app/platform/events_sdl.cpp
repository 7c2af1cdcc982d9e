#include <SDL.h>
#include <locale.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <string>

#include "app/platform/events.h"
#include "base/platform/window_native.h"

namespace platform {

namespace {

// The keys of the two buttons, in the order of Key: Z, Space, X, Return.
// No key at all is SDLK_UNKNOWN, which KeyOf never matches: keys SDL cannot
// name carry it.
constexpr SDL_Keycode kDefaultButtonKeys[kButtonKeyCount] = {SDLK_z, SDLK_SPACE, SDLK_x,
                                                             SDLK_RETURN};
SDL_Keycode buttonKeys[kButtonKeyCount] = {SDLK_z, SDLK_SPACE, SDLK_x, SDLK_RETURN};
static_assert(static_cast<int>(Key::Z) == 0 && static_cast<int>(Key::Space) == 1 &&
              static_cast<int>(Key::X) == 2 && static_cast<int>(Key::Return) == 3);

// The keypad's Enter is Return, wherever Return is named.
SDL_Keycode Plain(SDL_Keycode code) { return code == SDLK_KP_ENTER ? SDLK_RETURN : code; }

// By the key's symbol, which follows the keyboard layout: Z is the key
// labelled Z, wherever the layout puts it.
Key KeyOf(SDL_Keycode code) {
  code = Plain(code);
  for (int i = 0; i < kButtonKeyCount; ++i)
    if (code != SDLK_UNKNOWN && buttonKeys[i] == code) return static_cast<Key>(i);
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_F4:
      return Key::F4;
    case SDLK_F9:
      return Key::F9;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_F1:
      return Key::F1;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    default:
      return Key::Count;
  }
}

bool IsFullScreenToggle(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_F11) return true;
  return (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
         (key.mod & KMOD_ALT) != 0;
}

// Alt belongs to the full-screen toggle with Return, Button2Second's default:
// a button on Alt would make turn-and-jump a toggle.
bool IsReserved(SDL_Keycode code) {
  return code == SDLK_ESCAPE || code == SDLK_F4 || code == SDLK_F9 || code == SDLK_F11 ||
         code == SDLK_LALT || code == SDLK_RALT;
}

// A key's symbol for a letter is its character, which SDL lowers for A to Z
// only: the key labelled Ä gives ä. Lowering by the Unicode tables of C.UTF-8
// compares the rest as the player reads them; where the C library lacks that
// locale, only A to Z compare so, as SDL alone does.
SDL_Keycode Lowered(SDL_Keycode code) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (!unicode || (code & SDLK_SCANCODE_MASK) != 0) return code;
  return static_cast<SDL_Keycode>(towlower_l(static_cast<wint_t>(code), unicode));
}

// The key of that name that some key of the current layout gives, or
// SDLK_UNKNOWN: SDL makes a key of any one character, also of one no key
// types (an emoji, an Ä that the layout's key gives as ä). A control
// character is no key's name, whatever SDL makes of it.
SDL_Keycode KeyOfTheLayout(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return SDLK_UNKNOWN;
  const SDL_Keycode named = Plain(SDL_GetKeyFromName(name.c_str()));
  if (named == SDLK_UNKNOWN) return SDLK_UNKNOWN;
  SDL_Keycode alike = SDLK_UNKNOWN;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const SDL_Keycode given = Plain(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
    if (given == named) return named;
    if (given != SDLK_UNKNOWN && alike == SDLK_UNKNOWN && Lowered(given) == Lowered(named))
      alike = given;
  }
  return alike;
}

}  // namespace

void NameButtonKeys(const std::string (&names)[kButtonKeyCount],
                    KeyNamed (&said)[kButtonKeyCount]) {
  SDL_Keycode codes[kButtonKeyCount];
  bool named[kButtonKeyCount];
  for (int i = 0; i < kButtonKeyCount; ++i) {
    const SDL_Keycode code = KeyOfTheLayout(names[i]);
    KeyNaming& how = said[i].how;
    how = code == SDLK_UNKNOWN ? KeyNaming::Unknown
          : IsReserved(code)   ? KeyNaming::Reserved
                               : KeyNaming::Named;
    for (int j = 0; j < i && how == KeyNaming::Named; ++j)
      if (named[j] && codes[j] == code) how = KeyNaming::Taken;
    named[i] = how == KeyNaming::Named;
    codes[i] = named[i] ? code : kDefaultButtonKeys[i];
  }
  // The defaults differ from each other, so only a named key can clash with one.
  for (int i = 0; i < kButtonKeyCount; ++i) {
    for (int j = 0; j < kButtonKeyCount && !named[i]; ++j)
      if (named[j] && codes[j] == codes[i]) codes[i] = SDLK_UNKNOWN;
  }
  for (int i = 0; i < kButtonKeyCount; ++i) {
    buttonKeys[i] = codes[i];
    said[i].key = codes[i] == SDLK_UNKNOWN ? "" : SDL_GetKeyName(codes[i]);
  }
}

void ResetButtonKeys() {
  std::copy(std::begin(kDefaultButtonKeys), std::end(kDefaultButtonKeys), buttonKeys);
}

std::string ButtonKeyName(int slot) {
  if (slot < 0 || slot >= kButtonKeyCount || buttonKeys[slot] == SDLK_UNKNOWN) return "";
  return SDL_GetKeyName(buttonKeys[slot]);
}

KeyNaming JudgeButtonKey(int slot, const std::string& name, std::string& key, int& takenBy) {
  const SDL_Keycode code = KeyOfTheLayout(name);
  key = code == SDLK_UNKNOWN ? "" : SDL_GetKeyName(code);
  takenBy = -1;
  if (code == SDLK_UNKNOWN) return KeyNaming::Unknown;
  if (IsReserved(code)) return KeyNaming::Reserved;
  for (int j = 0; j < kButtonKeyCount; ++j) {
    if (j != slot && buttonKeys[j] == code) {
      takenBy = j;
      return KeyNaming::Taken;
    }
  }
  return KeyNaming::Named;
}

void SetButtonKey(int slot, const std::string& name) {
  if (slot >= 0 && slot < kButtonKeyCount) buttonKeys[slot] = KeyOfTheLayout(name);
}

namespace {

// Where the window is, as fractions of its size: SDL gives a mouse in the
// window's points.
void TapAt(SDL_Window* window, int x, int y, Event& event) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width < 1 || height < 1) return;
  event.kind = EventKind::Tap;
  event.across = static_cast<float>(x) / static_cast<float>(width);
  event.down = static_cast<float>(y) / static_cast<float>(height);
}

}  // namespace

bool PollEvent(Event& event) {
  event = Event{};
  if (DestroyedElsewhere()) {
    event.kind = EventKind::Quit;
    return true;
  }
  SDL_Event native;
  if (!SDL_PollEvent(&native)) return false;
  switch (native.type) {
    case SDL_QUIT:
      event.kind = EventKind::Quit;
      break;
    case SDL_WINDOWEVENT:
      if (native.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) event.kind = EventKind::FocusGained;
      if (native.window.event == SDL_WINDOWEVENT_FOCUS_LOST) event.kind = EventKind::FocusLost;
      if (native.window.event == SDL_WINDOWEVENT_CLOSE) event.kind = EventKind::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat says nothing new: the key is held either way.
      if (native.key.repeat) break;
      // Alt+Enter and F11 belong to the window, not to the game: Return with
      // Alt held never reaches the game as a jump. A release always does, or a
      // Return pressed alone and let go while Alt is held would stay held.
      if (native.type == SDL_KEYDOWN && IsFullScreenToggle(native.key.keysym)) {
        event.kind = EventKind::ToggleFullScreen;
        break;
      }
      event.kind = native.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      event.key = KeyOf(native.key.keysym.sym);
      if (native.type == SDL_KEYDOWN && native.key.keysym.sym != SDLK_UNKNOWN)
        event.name = SDL_GetKeyName(Plain(native.key.keysym.sym));
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A finger comes as a finger below; SDL's mouse made of it would be a
      // second tap.
      if (native.button.which == SDL_TOUCH_MOUSEID || native.button.button != SDL_BUTTON_LEFT)
        break;
      TapAt(SDL_GetWindowFromID(native.button.windowID), native.button.x, native.button.y, event);
      break;
    case SDL_FINGERDOWN:
      event.kind = EventKind::Tap;
      event.across = native.tfinger.x;
      event.down = native.tfinger.y;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace platform
