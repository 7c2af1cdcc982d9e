"""Runs the built game in a real X window and looks at it and listens to it from outside.

Every Game works on its own copy of the game folder, with its own config.ini,
score.dat, runtime folder (so the single-instance lock is its own) and audio
file. Keys go in through xdotool, pictures come out through ImageMagick's
import, and SDL's disk audio driver writes what the speakers would have played.
"""

import array
import math
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
GAME_DIR = Path(os.environ.get("VINDREL_GAME_DIR") or REPO / "build" / "game")

# The disk audio driver writes the mixer's output as it is: S16 stereo at 44.1 kHz.
AUDIO_BYTES_PER_SECOND = 44100 * 2 * 2

DEFAULT_RECORD = 600  # frames, when there is no score.dat


def needs_display(cls):
    """Skips the whole class when there is no X server to run the game in."""
    if not os.environ.get("DISPLAY"):
        return unittest.skip("no X display (DISPLAY is not set)")(cls)
    return cls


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


def is_lit(rgb):
    """A pixel of white bitmap-font text (the glyphs are white, drawn opaque)."""
    return min(rgb) >= 160


def _font_grid():
    """The font's cell grids and row two, from the header the game and the
    asset generator are built with."""
    header = (REPO / "graphics" / "font_grid.h").read_text()

    def grid(name):
        found = re.search(name + r"\{(\d+), (\d+), (\d+)\}", header)
        return tuple(int(n) for n in found.groups())   # cell size, pitch, top of row 0

    row_two = re.search(r'kFontRowTwo\[\] = "(.*)";', header).group(1)
    large_cells = int(re.search(r"kLargeRowTwoCells = (\d+);", header).group(1))
    return grid("kLargeFontGrid"), grid("kSmallFontGrid"), row_two, large_cells


class Font:
    """The glyph masks of data/font.dds, cut the way the game cuts its cells."""

    LARGE, SMALL, ROW_TWO, LARGE_ROW_TWO_CELLS = _font_grid()

    def __init__(self, path):
        data = Path(path).read_bytes()
        if data[:4] != b"DDS ":
            raise ValueError(f"{path} is not a DDS file")
        self.height, self.width = struct.unpack_from("<II", data, 12)
        self.alpha = data[128 + 3::4]  # BGRA texels after the 128-byte header
        self.large = self._cut(self.LARGE, large=True)
        self.small = self._cut(self.SMALL, large=False)

    def _cells(self, large):
        for i in range(26):
            yield chr(ord("A") + i), i, 0
            yield chr(ord("a") + i), i, 1
        row_two = self.ROW_TWO[:self.LARGE_ROW_TWO_CELLS] if large else self.ROW_TWO
        for i, ch in enumerate(row_two):
            yield ch, i, 2

    def _cut(self, grid, large):
        size, pitch, top = grid
        glyphs = {}
        for ch, column, row in self._cells(large):
            left, cell_top = pitch * column, top + pitch * row
            glyphs[ch] = tuple(self.alpha[(cell_top + y) * self.width + left + x] > 127
                               for y in range(size) for x in range(size))
        return glyphs

    def read(self, shot, x, y, length, large=True, lit=is_lit, tolerance=None):
        """Reads `length` glyphs drawn from (x, y); a cell that matches no glyph
        within `tolerance` differing pixels reads as '#'."""
        glyphs = self.large if large else self.small
        size = (self.LARGE if large else self.SMALL)[0]
        if tolerance is None:
            tolerance = 6 if large else 2
        text = ""
        for i in range(length):
            left = x + size * i
            if left + size > shot.width or y + size > shot.height:
                text += "#"
                continue
            seen = tuple(lit(shot.pixel(left + cx, y + cy))
                         for cy in range(size) for cx in range(size))
            best, errors = min(((ch, sum(a != b for a, b in zip(seen, mask)))
                                for ch, mask in glyphs.items()), key=lambda item: item[1])
            text += best if errors <= tolerance else "#"
        return text


def format_time(frames):
    return "%02d:%02d.%02d" % (frames // 3600 % 60, frames // 60 % 60, frames % 60)


class Game:
    """One copy of the game folder and the program started from it."""

    def __init__(self, test, config=None, record=None, remove=(), runtime_dir=None):
        self.test = test
        if not (GAME_DIR / "vindrel").exists():
            raise AssertionError(f"no built game in {GAME_DIR} (set VINDREL_GAME_DIR)")
        self.root = Path(tempfile.mkdtemp(prefix="vindrel-e2e-"))
        test.addCleanup(shutil.rmtree, self.root, True)
        self.dir = self.root / "game"
        shutil.copytree(GAME_DIR, self.dir)
        for stale in ("config.ini", "score.dat"):
            (self.dir / stale).unlink(missing_ok=True)
        if config:
            lines = ["[CONFIG]"] + [f"{key}={value}" for key, value in config.items()]
            (self.dir / "config.ini").write_text("\n".join(lines) + "\n")
        self.record = DEFAULT_RECORD if record is None else record
        if record is not None:
            (self.dir / "score.dat").write_bytes(struct.pack("<I", record))
        for name in remove:
            (self.dir / name).unlink()
        self.runtime_dir = runtime_dir or self.root / "run"
        self.runtime_dir.mkdir(mode=0o700, exist_ok=True)
        self.audio = self.root / "audio.raw"
        self.process = None
        self.window = None
        config = config or {}
        self.picture_size = (int(config.get("Width", 640)), int(config.get("Height", 480)))
        # Full screen in whole factors only: asked for, or on the software renderer
        # (tests that go full screen name their renderer).
        self.whole_factor_only = (int(config.get("IntegerScale", 0)) != 0
                                  or int(config.get("HARD_TL", 0)) == 2)

    # --- the process -------------------------------------------------------

    def start(self, program=None, cwd=None, env=None, args=()):
        """Starts the copy's program in its folder, or `program` (a path, such as an
        installed launcher) in `cwd`, with `env` added to the environment and `args`
        on its command line."""
        environment = dict(os.environ)
        environment.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(self.audio),
                           XDG_RUNTIME_DIR=str(self.runtime_dir))
        environment.pop("SDL_VIDEODRIVER", None)
        environment.update(env or {})
        self.stdout = open(self.root / "stdout.txt", "wb")
        self.stderr = open(self.root / "stderr.txt", "wb")
        self.process = subprocess.Popen([str(program or self.dir / "vindrel"), *args],
                                        cwd=cwd or self.dir, env=environment,
                                        stdout=self.stdout, stderr=self.stderr)
        self.test.addCleanup(self._stop)
        return self

    def _stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self.stdout.close()
        self.stderr.close()

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    def stderr_text(self):
        self.stderr.flush()
        return (self.root / "stderr.txt").read_text(errors="replace")

    # --- windows -----------------------------------------------------------

    def windows(self):
        """The visible windows that carry this process's id."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        return [int(w) for w in found.stdout.split()]

    def wait_window(self, timeout=30):
        def find():
            if not self.running():
                raise AssertionError(f"the program ended with {self.process.returncode} "
                                     f"before its window appeared: {self.stderr_text()}")
            named = [w for w in self.windows() if window_name(w) == "Vindrel"]
            return named[0] if named else None
        try:
            self.window = wait_for(find, timeout, what="the game window")
        except AssertionError as missing:
            raise AssertionError(f"{missing}\n{self.describe()}") from None
        run("xdotool", "windowfocus", "--sync", str(self.window))
        return self.window

    def describe(self):
        """What the program is doing, for a test that waited in vain."""
        pid = self.process.pid
        lines = [f"stderr: {self.stderr_text()!r}",
                 f"windows of pid {pid}: {run('xdotool', 'search', '--pid', str(pid)).stdout.split()}",
                 "windows named Vindrel: " + " ".join(
                     f"{w} (pid {run('xprop', '-id', w, '_NET_WM_PID').stdout.strip()})"
                     for w in run("xdotool", "search", "--name", "^Vindrel$").stdout.split())]
        for task in sorted(Path(f"/proc/{pid}/task").glob("*")):
            try:
                lines.append(f"thread {task.name} {(task / 'comm').read_text().strip()} "
                             f"waits in {(task / 'wchan').read_text().strip()}")
            except OSError:
                pass
        if shutil.which("gdb"):
            trace = subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt 12"],
                                   capture_output=True, text=True, timeout=60)
            lines.append(trace.stdout[-6000:])
        return "\n".join(lines)

    def _current_window(self):
        """The game window; found anew when the one seen first is gone (an OpenGL
        renderer makes SDL remake the X window, later when the window is resized
        to fit the screen first)."""
        if "IsViewable" not in run("xwininfo", "-id", str(self.window)).stdout:
            self.wait_window()
        return self.window

    def size(self):
        return window_size(self._current_window())

    def window_shot(self):
        return capture(self._current_window())

    def shot(self):
        """The game's own picture, read back from a window or screen larger than it."""
        return picture_in(self.window_shot(), *self.picture_size, self.whole_factor_only)

    # --- keys --------------------------------------------------------------

    def focus(self):
        run("xdotool", "windowfocus", "--sync", str(self.window))

    def tap(self, key):
        """A press and release quicker than a frame: the game still sees it once."""
        self.focus()
        run("xdotool", "key", key)

    def press(self, key, hold=0.1):
        """A press held for several frames, as a player's finger does."""
        self.focus()
        run("xdotool", "keydown", key)
        time.sleep(hold)
        run("xdotool", "keyup", key)

    # --- what is on screen -------------------------------------------------

    def wait_picture(self, check, timeout, what):
        """Polls screenshots until check(shot) is true; returns that shot."""
        def look():
            if not self.running():
                raise AssertionError(f"the program ended with {self.process.returncode} "
                                     f"while waiting for {what}")
            last[0] = self.shot()
            return last[0] if check(last[0]) else None
        last = [None]
        try:
            return wait_for(look, timeout, interval=0.02, what=what)
        except AssertionError as failure:
            if last[0] is None:
                raise
            # The last picture seen goes where a failed run can be looked at.
            folder = Path(os.environ.get("VINDREL_E2E_FAILURES",
                                         Path(tempfile.gettempdir()) / "vindrel-e2e-failures"))
            folder.mkdir(parents=True, exist_ok=True)
            path = folder / (re.sub(r"[^A-Za-z0-9]+", "_", f"{self.test.id()}_{what}") + ".png")
            last[0].save_png(path)
            raise AssertionError(f"{failure}; last picture: {path}") from None

    # --- what is heard -----------------------------------------------------

    def audio_mark(self):
        """Where the audio stream stands now, in bytes (the disk driver writes in real time)."""
        return self.audio.stat().st_size if self.audio.exists() else 0

    def audio_rms(self, start, end):
        """RMS level of the samples between two marks, on a 0..32768 scale."""
        start -= start % 4
        end -= end % 4
        with open(self.audio, "rb") as f:
            f.seek(start)
            samples = array.array("h", f.read(end - start))
        if not samples:
            raise AssertionError("no audio was written in that stretch")
        return math.sqrt(sum(s * s for s in samples) / len(samples))

    @staticmethod
    def seconds(s):
        return int(s * AUDIO_BYTES_PER_SECOND)

    def wait_audio(self, mark, timeout=5):
        """Waits until the stream has passed a mark."""
        wait_for(lambda: self.audio_mark() >= mark, timeout, what="the audio stream")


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
    """Where the game puts its width x height picture on a larger target: the
    largest whole factor, then (unless whole_factor_only) smoothed up to the
    largest size of its shape that fits, centred. Returns x, y, w, h."""
    factor = max(1, min(target_width // width, target_height // height))
    w, h = width * factor, height * factor
    if not whole_factor_only:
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


class OwnDisplay:
    """An X server of the test's own, with a screen of its own size, made the
    display of every game and tool the test runs; with a window manager
    (openbox), through which SDL's desktop full screen goes: on a bare server
    the X window keeps its size while SDL reports the new one."""

    def __init__(self, test, width, height, window_manager=True):
        for tool in ("Xvfb",) + (("openbox",) if window_manager else ()):
            if not shutil.which(tool):
                raise AssertionError(f"{tool} is missing (scripts/setup.sh installs it)")
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            self.server.kill()
            raise AssertionError("Xvfb did not start")
        test.addCleanup(self._close)
        self.saved = os.environ.get("DISPLAY")
        for env in (os.environ, TOOL_ENV):
            env["DISPLAY"] = f":{number}"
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


def window_place(window):
    """The window's client area on the screen: x, y, width, height."""
    info = run("xwininfo", "-id", str(window)).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(fields[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def font():
    return Font(GAME_DIR / "data" / "font.dds")


# --- the screens, as a player reaches them --------------------------------



def game_over_shown(shot):
    """"GAME OVER!!" in white over its red shadow, 5 pixels lower, at (120, 150)."""
    box = (120, 150, 600, 230)
    white = shot.count(box, lambda p: min(p) >= 250)
    red = shot.count(box, lambda p: p[0] >= 250 and p[1] <= 10 and p[2] <= 10)
    return white > 500 and red > 300


def record_line(record):
    return "RECORD " + format_time(record)


def shows_record(shot, record, glyphs):
    text = record_line(record)
    return glyphs.read(shot, 2, 420, len(text)) == text


def play_clock(shot, glyphs):
    """The survival time at (10, 460) in frames, or None when no clock is drawn there."""
    text = glyphs.read(shot, 10, 460, 8)
    if len(text) != 8 or text[2] != ":" or text[5] != "." or not (
            text[:2] + text[3:5] + text[6:]).isdigit():
        return None
    return int(text[:2]) * 3600 + int(text[3:5]) * 60 + int(text[6:])


def reach_title(game, glyphs):
    """Starts the program and skips the logo by holding Z until the title shows."""
    if game.process is None:
        game.start()
    if game.window is None:
        game.wait_window()
    game.focus()
    run("xdotool", "keydown", "z")
    try:
        shot = game.wait_picture(lambda s: shows_record(s, game.record, glyphs), 8, "the title")
    finally:
        run("xdotool", "keyup", "z")
    # The title ignores button 1 until it has seen it up in a frame of its own.
    time.sleep(0.1)
    return shot


def begin_game(game, glyphs):
    """Taps Z on the title and waits for the play scene's clock."""
    game.tap("z")
    return game.wait_picture(lambda s: play_clock(s, glyphs) is not None, 3, "the play scene")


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
