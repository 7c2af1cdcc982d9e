"""The browser build in Debian's headless chromium, driven through
chromium-driver and python3-selenium, over a loopback HTTP server of the
test's own: pictures of the game's canvas, keys, and the page's files."""

import base64
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "web"))

from glyphs import Font  # noqa: E402
from serve import PageFiles  # noqa: E402
from x11 import Shot, wait_for  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

WEB_DIR = Path(os.environ.get("VINDREL_WEB_DIR", ROOT / "build-web" / "web"))
GAME_DIR = Path(os.environ.get("VINDREL_GAME_DIR", ROOT / "build" / "game"))
FIXTURES = ROOT / "tests" / "fixtures"
PAGES = Path(__file__).resolve().parent / "pages"


def font():
    return Font(GAME_DIR / "data" / "font.dds")


class _Files(PageFiles):
    """The page's folder as ./web.sh serves it, with the tests' own pages and
    fixtures beside it; every answer's path and status is kept in `answered`,
    and the length of every body it sent in `sent` (the server's own lists).
    A path in `held` is answered once its event is set, one in `refused` with
    404 (a link that drops a file)."""

    answered = None
    sent = None
    held = None
    refused = None

    def send_head(self):
        path = self.path.split("?", 1)[0]
        if path in self.refused:
            self.send_error(404)
            return None
        if path in self.held:
            self.held[path].wait(60)
        return super().send_head()

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length" and self.command == "GET":
            self.sent.append(int(value))
        super().send_header(keyword, value)

    def translate_path(self, path):
        path = path.split("?", 1)[0]
        for prefix, folder in (("/test-pages/", PAGES), ("/fixtures/", FIXTURES)):
            if path.startswith(prefix):
                return str(folder / path[len(prefix):])
        return super().translate_path(path)

    def log_request(self, code="-", size="-"):
        self.answered.append((self.path, int(code) if str(code).isdigit() else code))

    def log_message(self, *args):
        pass


class Server:
    """A static HTTP server on 127.0.0.1 at a free port, for one test class."""

    def __init__(self, folder=WEB_DIR):
        self.answered, self.sent, self.held, self.refused = [], [], {}, set()
        files = type("ServedFiles", (_Files,), {"answered": self.answered, "sent": self.sent,
                                                "held": self.held, "refused": self.refused})
        handler = functools.partial(files, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def hold(self, path):
        """Answers `path` only once the event returned is set."""
        return self.held.setdefault(path, threading.Event())

    def close(self):
        for gate in self.held.values():
            gate.set()
        self.httpd.shutdown()
        self.httpd.server_close()


# Counts the animation frames that ran a callback: in the game's page those
# are its frames, each of which reads the input. A test waits for frames to
# have run instead of sleeping, so a page that stalls fails it.
_FRAME_COUNTER = """
(function () {
  var ask = window.requestAnimationFrame.bind(window);
  window.animationFramesRun = 0;
  window.requestAnimationFrame = function (callback) {
    return ask(function (now) {
      window.animationFramesRun += 1;
      callback(now);
    });
  };
})();
"""


# Every callback asked for since the last animation frame runs in the next
# one, each period milliseconds after the last (or at once, when late).
_ANIMATION_FRAMES = """
(function () {
  var period = %f, next = performance.now() + period, waiting = [];
  window.animationFramesRun = 0;
  window.requestAnimationFrame = function (callback) {
    waiting.push(callback);
    if (waiting.length === 1) setTimeout(run, Math.max(0, next - performance.now()));
    return waiting.length;
  };
  function run() {
    var now = performance.now(), due = waiting;
    waiting = [];
    next = Math.max(next + period, now);
    window.animationFramesRun += 1;
    due.forEach(function (callback) { callback(now); });
  }
})();
"""


# The browser's Gamepad API, with pads the test plugs in, presses and
# unplugs: navigator.getGamepads() lists them in their slots (null where none
# is), and plugging one in or out fires 'gamepadconnected' or
# 'gamepaddisconnected' on the window with the pad as the event's gamepad, as
# a browser does. A pad is an object with the fields a browser's Gamepad has
# (id, index, connected, mapping, timestamp, axes, and buttons of pressed,
# touched and value): 17 buttons and 4 axes, in the standard layout unless it
# is plugged in with another mapping. Its timestamp moves on with every
# change, as a browser's does when it reads new data from the device.
_FAKE_PADS = """
(function () {
  var slots = [null, null, null, null];
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: function () { return slots.slice(); },
  });
  function announce(type, pad) {
    var event = new Event(type);
    event.gamepad = pad;
    window.dispatchEvent(event);
  }
  function touch(pad) { pad.timestamp = Math.max(performance.now(), pad.timestamp + 1); }
  window.testPads = {
    // held: the buttons down as it comes, as a browser shows a page a pad
    // first with the press of a button; mapping: '' for a pad the browser
    // has no layout for.
    plug: function (index, id, held, mapping) {
      var pad = {id: id, index: index, connected: true,
                 mapping: mapping === undefined ? 'standard' : mapping, timestamp: 0,
                 axes: [0, 0, 0, 0], buttons: []};
      for (var i = 0; i < 17; ++i) {
        var down = !!held && held.indexOf(i) >= 0;
        pad.buttons.push({pressed: down, touched: down, value: down ? 1 : 0});
      }
      touch(pad);
      slots[index] = pad;
      announce('gamepadconnected', pad);
    },
    unplug: function (index) {
      var pad = slots[index];
      slots[index] = null;
      pad.connected = false;
      touch(pad);
      announce('gamepaddisconnected', pad);
    },
    set: function (index, button, down) {
      var pad = slots[index];
      pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
      touch(pad);
    },
  };
})();
"""

# Buttons of the standard layout.
PAD_A, PAD_BACK, PAD_START = 0, 8, 9


class Browser:
    """Headless chromium with a profile of its own, so the page's storage
    (IndexedDB) lasts across reloads within a test and starts empty."""

    def __init__(self, size=(1000, 800), languages=None):
        self.profile = tempfile.TemporaryDirectory(prefix="vindrel-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                         "--use-gl=angle", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--mute-audio",
                         "--window-size=%d,%d" % size, "--user-data-dir=" + self.profile.name):
            options.add_argument(argument)
        if languages:  # the browser's languages, first the player's own (navigator.languages)
            options.add_argument("--lang=" + languages.split(",")[0])
            options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(30)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": _FRAME_COUNTER})

    def emulate_screen(self, width, height):
        """The screen the page sees (screen.width and .height, which SDL takes
        for its display), for the pages opened after this."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 0, "height": 0, "deviceScaleFactor": 1, "mobile": False,
            "screenWidth": width, "screenHeight": height})

    def new_tab(self):
        """Opens a tab of the same browser (the same storage) and goes to it;
        its pages count their animation frames too. Returns the tab left."""
        left = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": _FRAME_COUNTER})
        return left

    def centre_of(self, element):
        return self.script(
            "var r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", element)

    def touch(self, element, down):
        """A finger put on the middle of the page's `element`, or lifted, as a
        touch screen tells the browser."""
        x, y = self.centre_of(element)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart" if down else "touchEnd",
            "touchPoints": [{"x": x, "y": y}] if down else []})

    def touch_tap(self, element):
        """A finger on `element` for a few of the game's frames."""
        self.touch(element, True)
        self.wait_frames(4)
        self.touch(element, False)

    def emulate_viewport(self, width, height, mobile=False, touch=False):
        """The page's window is width x height CSS pixels, at one screen pixel
        each, for the pages opened after this; a mobile one takes the page's
        own width as a phone's browser does, and a touch one has a touch
        screen and no mouse."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def animation_frames_at(self, hz):
        """The pages opened after this get their animation frames `hz` times a
        second from a timer, as a display of that rate would give them;
        window.animationFramesRun still counts them."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": _ANIMATION_FRAMES % (1000.0 / hz)})

    def fake_pads(self, plugged=()):
        """The pages opened after this see the test's pads instead of the
        machine's (none, headless): window.testPads plugs, presses and unplugs
        them. The slots in `plugged` hold a pad before the page's own scripts
        run, as a pad that was plugged in before the page opened."""
        plug = "".join("window.testPads.plug(%d, 'Test pad %d (STANDARD GAMEPAD)');" % (i, i)
                       for i in plugged)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": _FAKE_PADS + plug})

    def pad_button(self, index, button, down):
        self.script("window.testPads.set(arguments[0], arguments[1], arguments[2]);",
                    index, button, down)

    def pad_press(self, index, button):
        """Down for a few of the game's frames, then up."""
        self.pad_button(index, button, True)
        self.wait_frames(6)
        self.pad_button(index, button, False)

    def wait_frames(self, count, timeout=10):
        """Waits until the page has run `count` more of its animation frames,
        or until the game has ended (a pad's Back may end it): no frame comes
        after that."""
        start = self.script("return window.animationFramesRun;")
        self.wait_script(f"return window.animationFramesRun >= {start + count} ||"
                         " document.getElementById('status').textContent"
                         ".indexOf('The game has ended') === 0;", timeout,
                         f"{count} more of the game's frames")

    def close(self):
        self.driver.quit()
        self.profile.cleanup()

    def open(self, url):
        self.driver.get(url)

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def wait_script(self, source, timeout, what):
        wait_for(lambda: self.script(source), timeout, what=what)

    def canvas_shot(self):
        """The game's picture as it drew it into the canvas, as RGB at 640 x
        480, whatever size the page shows it at: the canvas holds a whole
        multiple of it, read back one pixel of every square of that multiple.
        It is read in an animation frame after the game's own, where a WebGL
        canvas still holds what the game drew."""
        url = self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            requestAnimationFrame(function () {
              var canvas = document.getElementById('canvas');
              var copy = document.createElement('canvas');
              copy.width = 640; copy.height = 480;
              var context = copy.getContext('2d');
              context.imageSmoothingEnabled = false;
              context.drawImage(canvas, 0, 0, canvas.width, canvas.height, 0, 0, 640, 480);
              done(copy.toDataURL('image/png'));
            });""")
        png = base64.b64decode(url.split(",", 1)[1])
        rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                             capture_output=True, check=True).stdout
        return Shot(640, 480, rgb)

    def wait_picture(self, condition, timeout, what):
        """Takes pictures of the canvas until one satisfies `condition`."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.canvas_shot()
            if condition(shot):
                return shot
            if time.monotonic() > deadline:
                # Beside the page in its build folder, so that another checkout's
                # tests keep theirs.
                name = re.sub(r"[^A-Za-z0-9]+", "_", what) + ".png"
                path = WEB_DIR.parent / "web-failures" / name
                path.parent.mkdir(parents=True, exist_ok=True)
                shot.save_png(path)
                raise AssertionError(f"{what} did not show within {timeout} s (last picture in "
                                     f"{path})")
            time.sleep(0.05)

    def key_down(self, key):
        ActionChains(self.driver).key_down(key).perform()

    def key_up(self, key):
        ActionChains(self.driver).key_up(key).perform()

    def tap(self, key):
        """Down and up at once, as a quick press: the game still sees the press,
        and no frame after it sees the key held."""
        ActionChains(self.driver).key_down(key).key_up(key).perform()

    def read_file(self, path):
        """A file of the page's file system, as bytes; None when it is missing."""
        data = self.script("try { return Array.from(FS.readFile(arguments[0])); }"
                           "catch (e) { return null; }", path)
        return None if data is None else bytes(data)

    def read_saved_file(self, name):
        """A file of the game's folder, as bytes; None when it is missing."""
        return self.read_file(self.script("return vindrelPage.saveFolder;") + "/" + name)

    def throttle(self, megabits, round_trip_ms):
        """The page's link, from now on: megabits a second each way, and the
        round trip's time."""
        self.driver.execute_cdp_cmd("Network.enable", {})
        bytes_a_second = megabits * 1e6 / 8
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": round_trip_ms, "downloadThroughput": bytes_a_second,
            "uploadThroughput": bytes_a_second})

    def write_saved_file(self, name, data):
        """Puts a file into the game's folder and into the browser's storage,
        as a save would."""
        self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "FS.writeFile(vindrelPage.saveFolder + '/' + arguments[0], new Uint8Array(arguments[1]));"
            "FS.syncfs(false, function (e) { done(e ? String(e) : null); });", name, list(data))

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]


class PageCase(unittest.TestCase):
    """A test of the page: one server for its class, a browser of its own for
    each test, and the game's font to read the canvas with."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.glyphs = font()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.server.answered.clear()
        self.browser = Browser()
        self.addCleanup(self.browser.close)
