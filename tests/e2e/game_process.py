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
import unittest
from pathlib import Path

from glyphs import Font, play_clock, shows_record
from x11 import Presents, capture, picture_in, run, wait_for, window_name, window_size

REPO = Path(__file__).resolve().parents[2]
GAME_DIR = Path(os.environ.get("VINDREL_GAME_DIR") or REPO / "build" / "game")
BUILD_DIR = Path(os.environ.get("VINDREL_BUILD_DIR") or REPO / "build")

# The disk audio driver writes the mixer's output as it is: S16 stereo at 44.1 kHz.
AUDIO_BYTES_PER_SECOND = 44100 * 2 * 2

DEFAULT_RECORD = 600  # frames, when there is no score.dat


def needs_display(cls):
    """Skips the whole class when there is no X server to run the game in."""
    if not os.environ.get("DISPLAY"):
        return unittest.skip("no X display (DISPLAY is not set)")(cls)
    return cls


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
                           XDG_RUNTIME_DIR=str(self.runtime_dir), TMPDIR=str(self.runtime_dir))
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

    def press(self, key, frames=3):
        """A press held for several frames, as a player's finger does."""
        self.focus()
        run("xdotool", "keydown", key)
        try:
            self.wait_frames(frames, may_end=True)  # the key may end the program
        finally:
            run("xdotool", "keyup", key)

    def wait_frames(self, frames, timeout=30, may_end=False):
        """Waits until the game has shown at least `frames` more frames, however long
        they take: what must not happen is looked for only once the game has run on."""
        try:
            window = self._current_window()
        except AssertionError:
            if may_end and not self.running():
                return
            raise
        watch = Presents(window)
        try:
            # A present may reach the server in two parts: twice the notices.
            if not watch.wait(2 * frames, timeout, alive=self.running) and not may_end:
                raise AssertionError(f"the program ended with {self.process.returncode} "
                                     f"while its frames were counted")
        finally:
            watch.close()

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
            # The last picture seen goes where a failed run can be looked at: in
            # the build folder, so that another checkout's tests keep theirs.
            folder = BUILD_DIR / "e2e-failures"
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


def font():
    return Font(GAME_DIR / "data" / "font.dds")


def reach_title(game, glyphs, key="z"):
    """Starts the program and skips the logo by holding Z (or button 1's `key`) until
    the title shows."""
    if game.process is None:
        game.start()
    if game.window is None:
        game.wait_window()
    game.focus()
    run("xdotool", "keydown", key)
    try:
        shot = game.wait_picture(lambda s: shows_record(s, game.record, glyphs), 8, "the title")
    finally:
        run("xdotool", "keyup", key)
    # The title ignores button 1 until it has seen it up in a frame of its own.
    game.wait_frames(2)
    return shot


def begin_game(game, glyphs, key="z"):
    """Taps Z (or button 1's `key`) on the title and waits for the play scene's clock."""
    game.tap(key)
    return game.wait_picture(lambda s: play_clock(s, glyphs) is not None, 3, "the play scene")
