"""The X server from outside: the tools that list, name, focus and photograph
windows and boxes, the pictures they give, and an X server of a test's own."""

import ctypes
import ctypes.util
import os
import re
import shutil
import struct
import subprocess
import time
from pathlib import Path


# UTF-8, so that xprop and xwininfo print the Japanese captions as they are.
TOOL_ENV = dict(os.environ, LC_ALL="C.UTF-8")


def run(*args, timeout=5):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=TOOL_ENV)


def wait_for(condition, timeout, interval=0.05, what="the condition"):
    """Polls condition until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Presents:
    """Counts what a window is sent to show, through the DAMAGE extension: the
    game presents its picture in every frame, paused or not, so a count of
    presents tells that the game ran on. The window's damage is noticed once,
    then taken back, so presents in quick succession may count as one."""

    _ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self, window):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self._damage_lib = ctypes.CDLL(ctypes.util.find_library("Xdamage"))
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XPending", "XSync", "XCloseDisplay", "XNextEvent"):
            getattr(self._x, name).argtypes = [ctypes.c_void_p] + (
                [ctypes.c_int] if name == "XSync" else
                [ctypes.c_void_p] if name == "XNextEvent" else [])
        self._damage_lib.XDamageQueryExtension.argtypes = [
            ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        self._damage_lib.XDamageCreate.restype = ctypes.c_ulong
        self._damage_lib.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self._damage_lib.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                     ctypes.c_ulong, ctypes.c_ulong]
        # The window may go away while it is watched: its errors are no concern here.
        self._ignore = self._ERROR_HANDLER(lambda display, error: 0)
        self._x.XSetErrorHandler(self._ignore)
        self._display = self._x.XOpenDisplay(None)
        if not self._display:
            raise AssertionError("no X display to watch the game's window on")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self._damage_lib.XDamageQueryExtension(self._display, ctypes.byref(event_base),
                                                      ctypes.byref(error_base)):
            raise AssertionError("the X server has no DAMAGE extension")
        self._notify = event_base.value  # XDamageNotify is the extension's first event
        self._damage = self._damage_lib.XDamageCreate(self._display, window, 3)  # NonEmpty
        self._x.XSync(self._display, 0)
        self.count = 0

    def _collect(self):
        event = (ctypes.c_long * 24)()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, event)
            if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == self._notify:
                self.count += 1
                self._damage_lib.XDamageSubtract(self._display, self._damage, 0, 0)
        self._x.XSync(self._display, 0)

    def wait(self, notices, timeout, alive=lambda: True):
        """Waits until `notices` more presents have been noticed; False when the
        program ended first (`alive` says whether it runs)."""
        self._collect()
        target = self.count + notices

        def enough():
            self._collect()
            return "enough" if self.count >= target else "ended" if not alive() else None
        return wait_for(enough, timeout, interval=0.002,
                        what=f"{notices} presents of the window") == "enough"

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None


class Shot:
    """One screenshot of a window as RGB bytes."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def count(self, box, predicate):
        left, top, right, bottom = box
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if predicate(self.pixel(x, y)))

    def save_png(self, path):
        import zlib
        rows = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                        for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                               + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def window_name(window):
    found = run("xprop", "-id", str(window), "_NET_WM_NAME")
    text = found.stdout.strip()
    if "=" not in text:
        found = run("xprop", "-id", str(window), "WM_NAME")
        text = found.stdout.strip()
    if "=" not in text:
        return None
    value = text.split("=", 1)[1].strip()
    return value[1:-1] if value.startswith('"') else value


def top_windows():
    """Ids of the root window's children, mapped or not."""
    listing = run("xwininfo", "-root", "-children").stdout
    return [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+) ", listing, re.M)]


def xprop_value(window, name):
    text = run("xprop", "-id", str(window), name).stdout.strip()
    return text.split("=", 1)[1].strip() if "=" in text else None


def window_icon(window, timeout=3):
    """The window's _NET_WM_ICON, as task bars and window switchers read it: its width,
    its height and one 0xAARRGGBB value a pixel."""
    said = wait_for(lambda: re.search(r"= (\d+(?:, \d+)*)", run(
        "xprop", "-notype", "-id", str(window), "32c", "_NET_WM_ICON").stdout), timeout,
        what="the window's _NET_WM_ICON")
    cardinals = [int(n) for n in said.group(1).split(", ")]
    return cardinals[0], cardinals[1], cardinals[2:]


def argb_pixels(path):
    """A picture file's pixels as 0xAARRGGBB values, row by row, as ImageMagick reads it."""
    rgba = subprocess.run(["convert", str(path), "-depth", "8", "rgba:-"],
                          capture_output=True, check=True, timeout=30).stdout
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
            for i in range(0, len(rgba), 4)]


def transient_for(window):
    text = run("xprop", "-id", str(window), "WM_TRANSIENT_FOR").stdout
    found = re.search(r"window id # (0x[0-9a-f]+)", text)
    return int(found.group(1), 16) if found else None


def wait_box(caption, owner=None, timeout=30, process=None):
    """Waits for a visible dialog window with this caption (and this owner, if given)."""
    def find():
        if process is not None and process.poll() is not None:
            raise AssertionError(f"the program ended with {process.returncode} "
                                 f"before its box appeared")
        for window in top_windows():
            kind = xprop_value(window, "_NET_WM_WINDOW_TYPE") or ""
            if "DIALOG" not in kind or window_name(window) != caption:
                continue
            if owner is not None and transient_for(window) != owner:
                continue
            if "IsViewable" in run("xwininfo", "-id", str(window)).stdout:
                return window
        return None
    return wait_for(find, timeout, interval=0.05, what=f"a box captioned {caption}")


def dismiss_box(window):
    run("xdotool", "windowfocus", "--sync", str(window))
    run("xdotool", "key", "Return")


def window_size(window):
    info = run("xwininfo", "-id", str(window)).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def capture(window):
    """The window as it is in one moment; the size comes with the picture, so a
    window that changes size meanwhile cannot tear the two apart."""
    ppm = subprocess.run(["import", "-silent", "-window", str(window), "-depth", "8", "ppm:-"],
                         capture_output=True, timeout=10).stdout
    found = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    if not found:
        raise AssertionError(f"a screenshot of window {window} gave no picture")
    width, height = int(found.group(1)), int(found.group(2))
    rgb = ppm[found.end():]
    if len(rgb) != width * height * 3:
        raise AssertionError(f"a screenshot of {width}x{height} gave {len(rgb)} bytes")
    return Shot(width, height, rgb)


def placement(width, height, target_width, target_height, whole_factor_only=False):
    """Where the game puts its width x height picture on a target: the largest
    whole factor, then (unless whole_factor_only) smoothed up to the largest
    size of its shape that fits, centred; on a target smaller than the picture,
    scaled down to that size in either case. Returns x, y, w, h."""
    factor = max(1, min(target_width // width, target_height // height))
    w, h = width * factor, height * factor
    if not whole_factor_only or target_width < width or target_height < height:
        if target_width * height <= target_height * width:
            w, h = target_width, (target_width * height + width // 2) // width
        else:
            w, h = (target_height * width + height // 2) // height, target_height
    return max(0, (target_width - w) // 2), max(0, (target_height - h) // 2), w, h


def picture_in(shot, width, height, whole_factor_only=False):
    """The game's picture in a shot of a larger target, one pixel from the middle
    of each game pixel's block; the shot itself when it is no larger."""
    if (shot.width, shot.height) == (width, height):
        return shot
    left, top, w, h = placement(width, height, shot.width, shot.height, whole_factor_only)
    columns = [left + (2 * x + 1) * w // (2 * width) for x in range(width)]
    rgb = bytearray()
    for y in range(height):
        row = (top + (2 * y + 1) * h // (2 * height)) * shot.width
        for x in columns:
            i = (row + x) * 3
            rgb += shot.rgb[i:i + 3]
    return Shot(width, height, bytes(rgb))


def display_numbers():
    """The display numbers that the tests' own X servers take, from VINDREL_X_DISPLAYS
    ("FIRST-LAST", as test.sh takes its own server's); unset, None: any free one from :0 up."""
    setting = os.environ.get("VINDREL_X_DISPLAYS", "")
    if not setting:
        return None
    match = re.fullmatch(r"(\d+)-(\d+)", setting)
    if not match or int(match[1]) > int(match[2]):
        raise AssertionError(f"VINDREL_X_DISPLAYS={setting} is no range of display numbers "
                             f"such as 90-120")
    return range(int(match[1]), int(match[2]) + 1)


def start_server(options):
    """Xvfb on the first free display number; the server, once it answers, and its number.
    A number another server took meanwhile makes Xvfb end at once, and the next is tried."""
    numbers = display_numbers()
    for number in numbers if numbers is not None else [None]:
        if number is not None and (Path(f"/tmp/.X11-unix/X{number}").exists()
                                   or Path(f"/tmp/.X{number}-lock").exists()):
            continue
        read, write = os.pipe()
        # With a number, Xvfb writes it to the descriptor once it listens; without
        # one, it takes the first free number itself and writes that.
        server = subprocess.Popen(
            ["Xvfb"] + ([f":{number}"] if number is not None else [])
            + ["-displayfd", str(write)] + options,
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            started = answer.readline().strip()
        if started:
            return server, started
        server.kill()
        server.wait()
    if numbers is None:
        raise AssertionError("Xvfb did not start")
    raise AssertionError(f"no display of VINDREL_X_DISPLAYS={os.environ['VINDREL_X_DISPLAYS']} "
                         f"was free for Xvfb")


class OwnDisplay:
    """An X server of the test's own, with a screen of its own size, made the
    display of every game and tool the test runs; with a window manager
    (openbox), through which SDL's desktop full screen goes: on a bare server
    the X window keeps its size while SDL reports the new one. Each size of
    `modes` becomes a display mode of its own at exactly 60 Hz, for a full
    screen that switches the mode."""

    def __init__(self, test, width, height, window_manager=True, modes=()):
        for tool in ("Xvfb",) + (("openbox",) if window_manager else ()):
            if not shutil.which(tool):
                raise AssertionError(f"{tool} is missing (scripts/setup.sh installs it)")
        self.server, number = start_server(["-screen", "0", f"{width}x{height}x24",
                                            "-nolisten", "tcp", "-noreset"])
        test.addCleanup(self._close)
        self.saved = os.environ.get("DISPLAY")
        for env in (os.environ, TOOL_ENV):
            env["DISPLAY"] = f":{number}"
        for mode in modes:
            add_mode(*mode)
        self.window_manager = None
        if window_manager:
            self.window_manager = subprocess.Popen(["openbox"], env=dict(TOOL_ENV),
                                                   stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL)
            wait_for(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout,
                     10, what="the window manager")

    def _close(self):
        for process in (self.window_manager, self.server):
            if process is not None:
                process.terminate()
                process.wait()
        for env in (os.environ, TOOL_ENV):
            if self.saved is None:
                env.pop("DISPLAY", None)
            else:
                env["DISPLAY"] = self.saved


def add_mode(width, height):
    """A display mode of width x height at 60 Hz on the server's one output;
    Xvfb takes any such mode and offers it to a full screen."""
    outputs = [line.split()[0] for line in run("xrandr").stdout.splitlines()
               if " connected" in line]
    if not outputs:
        raise AssertionError("the X server has no output to give a mode")
    # Blanking as the VGA mode has it, and a clock that makes the rate exactly 60.
    h_total, v_total = width + 160, height + 45
    clock = f"{h_total * v_total * 60 / 1e6:.6f}"
    name = f"{width}x{height}_60"
    timings = [str(n) for n in (width, width + 16, width + 112, h_total,
                                height, height + 10, height + 12, v_total)]
    for command in (["--newmode", name, clock, *timings, "-hsync", "-vsync"],
                    ["--addmode", outputs[0], name]):
        done = run("xrandr", *command)
        if done.returncode != 0:
            raise AssertionError(f"xrandr {' '.join(command)} failed: {done.stderr}")


def window_place(window):
    """The window's client area on the screen: x, y, width, height."""
    info = run("xwininfo", "-id", str(window)).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(fields[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def load_bmp(path):
    """A 24-bit bottom-up BMP as a Shot (the format of the game's generated images)."""
    data = Path(path).read_bytes()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24 or height <= 0:
        raise ValueError(f"{path}: only bottom-up 24-bit BMP files are read here")
    row_bytes = (width * 3 + 3) & ~3
    rgb = bytearray()
    for y in range(height - 1, -1, -1):
        row = data[offset + y * row_bytes:offset + y * row_bytes + width * 3]
        for x in range(0, width * 3, 3):
            rgb += bytes((row[x + 2], row[x + 1], row[x]))
    return Shot(width, height, bytes(rgb))


def region_difference(shot, image, left, top):
    """Mean absolute channel difference between image and the shot's region at (left, top)."""
    total = 0
    for y in range(image.height):
        start = ((top + y) * shot.width + left) * 3
        seen = shot.rgb[start:start + image.width * 3]
        want = image.rgb[y * image.width * 3:(y + 1) * image.width * 3]
        total += sum(abs(a - b) for a, b in zip(seen, want))
    return total / (image.width * image.height * 3)
