#pragma once
// The X server seen from outside a program: its window found by process id,
// keys sent through XTest, and the window's pictures watched with XDamage
// and read back with XGetImage, as a player's eye would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A rectangle of the window read back: 0xRRGGBB per pixel.
struct Region {
  int x, y, width, height;
};
using PictureTest = std::function<bool(const std::vector<uint32_t>&)>;

class XSession {
 public:
  XSession() : display_(XOpenDisplay(nullptr)) {
    // A watched program may close its window at any time; what then fails
    // (reading it back, dropping its damage record) is simply left undone.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int major = 0, minor = 0, event = 0, error = 0;
    if (display_ && (!XTestQueryExtension(display_, &event, &error, &major, &minor) ||
                     !XDamageQueryExtension(display_, &damageEvent_, &error))) {
      XCloseDisplay(display_);
      display_ = nullptr;
    }
  }
  ~XSession() {
    Unwatch();
    if (display_) XCloseDisplay(display_);
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return display_ != nullptr; }

  // The viewable top-level window whose _NET_WM_PID is pid; 0 after the timeout.
  Window WindowOf(pid_t pid, double timeoutMs) {
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
    while (Clock::now() < until) {
      Window root, parent, *children = nullptr;
      unsigned count = 0;
      Window found = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
          Atom type;
          int format;
          unsigned long items, after;
          unsigned char* data = nullptr;
          if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                 &format, &items, &after, &data) == Success &&
              data && items == 1 && *reinterpret_cast<unsigned long*>(data) == unsigned(pid)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) &&
                attributes.map_state == IsViewable)
              found = children[i];
          }
          if (data) XFree(data);
        }
        if (children) XFree(children);
      }
      if (found) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }

  // Gives the window the keyboard and starts noting every change of its picture.
  void Watch(Window window) {
    Unwatch();
    window_ = window;
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XWarpPointer(display_, None, window, 0, 0, 0, 0, 320, 240);
    damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
    XSync(display_, False);
  }

  // A press and release at once, as a quick tap; the time it was sent.
  Clock::time_point Tap(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    const auto sent = Clock::now();
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
    return sent;
  }

  std::vector<uint32_t> Read(const Region& region) {
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display_, window_, region.x, region.y, region.width, region.height,
                              AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(static_cast<std::size_t>(region.width) * region.height);
    for (int y = 0; y < region.height; ++y) {
      for (int x = 0; x < region.width; ++x)
        pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
  }

  // Waits for the first change of the picture after which `test` holds on the
  // region; the milliseconds from `since` to the change's notice, or -1.
  double WaitPicture(const Region& region, const PictureTest& test, Clock::time_point since,
                     double timeoutMs) {
    const auto until = since + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double, std::milli>(timeoutMs));
    for (;;) {
      bool damaged = false;
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        damaged = damaged || event.type == damageEvent_ + XDamageNotify;
      }
      if (damaged) {
        const auto noticed = Clock::now();
        XDamageSubtract(display_, damage_, None, None);
        if (test(Read(region))) return MsBetween(since, noticed);
        continue;
      }
      const double left = MsBetween(Clock::now(), until);
      if (left <= 0) return -1;
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, static_cast<int>(left) + 1);
    }
  }

 private:
  void Unwatch() {
    if (damage_) XDamageDestroy(display_, damage_);
    damage_ = 0;
  }

  Display* display_;
  int damageEvent_ = 0;
  Window window_ = 0;
  Damage damage_ = 0;
};

inline int CountPixels(const std::vector<uint32_t>& pixels, uint32_t rgb) {
  int count = 0;
  for (uint32_t p : pixels) count += p == rgb;
  return count;
}

}  // namespace bench
