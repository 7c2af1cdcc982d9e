"""The game on a Wayland session, through SDL's Wayland driver. The compositor
is weston, Debian's reference one, on its X11 backend on an X server of the
test's own: that backend gives it an input seat (the X server's keyboard),
which its headless backend has none of (and SDL 2.26 does not start on a
compositor without one). Keys go to weston's X window, which hands them to
the game; its picture is weston's window."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import (TOOL_ENV, Game, OwnDisplay, capture, font, frame_rates, needs_display,
                     run, shows_record, wait_for)

NO_COMPOSITOR = "no Wayland compositor"


class Weston:
    """A weston of the test's own, whose output is the game's picture size and
    whose kiosk shell gives the game the whole of it."""

    def __init__(self, test, width, height):
        if not shutil.which("weston"):
            raise unittest.SkipTest(f"{NO_COMPOSITOR}: weston is missing "
                                    "(scripts/setup.sh installs it)")
        self.runtime = Path(tempfile.mkdtemp(prefix="vindrel-weston-"))
        test.addCleanup(shutil.rmtree, self.runtime, True)
        os.chmod(self.runtime, 0o700)
        self.socket = self.runtime / "wayland-vindrel"
        log = self.runtime / "weston.log"
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so",
             f"--width={width}", f"--height={height}", f"--socket={self.socket.name}",
             "--idle-time=0", "--no-config", f"--log={log}"],
            env=dict(TOOL_ENV, XDG_RUNTIME_DIR=str(self.runtime)),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        test.addCleanup(self._close)
        try:
            self.window = wait_for(self._output_window, 15, what="weston's output window")
        except AssertionError:
            said = log.read_text(errors="replace")[-2000:] if log.exists() else ""
            raise unittest.SkipTest(f"{NO_COMPOSITOR}: weston did not start: {said}") from None

    def _output_window(self):
        if self.process.poll() is not None:
            raise AssertionError("weston ended")
        found = run("xdotool", "search", "--classname", "weston-1").stdout.split()
        return int(found[0]) if found and self.socket.exists() else None

    def _close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()

    def shot(self):
        return capture(self.window)

    def focus(self):
        run("xdotool", "windowfocus", "--sync", str(self.window))


@needs_display
class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def test_the_software_renderer_draws_the_game_on_wayland_and_says_how_it_is_shown(self):
        OwnDisplay(self, 640, 480, window_manager=False)
        weston = Weston(self, 640, 480)
        # The default renderer takes the software renderer here, from the
        # devices or from OpenGL's renderer string (weston draws with pixman).
        for hard_tl, said in ((0, "using the software renderer, its picture shown through"),
                              (2, "vindrel: the software renderer, its picture shown through")):
            with self.subTest(HARD_TL=hard_tl):
                game = Game(self, {"HARD_TL": hard_tl, "FPS": 1})
                game.start(env={"SDL_VIDEODRIVER": "wayland", "WAYLAND_DISPLAY": str(weston.socket),
                                "DISPLAY": ""})
                line = wait_for(lambda: re.search(r"vindrel: .*software renderer.*",
                                                        game.stderr_text()), 15,
                                what="the renderer's line on stderr").group(0)
                self.assertIn(said, line)
                self.assertRegex(line, r"shown through (OpenGL on .+|an accelerated renderer) "
                                       r"\(the wayland video driver has no framebuffer of its own\)")
                # Z held through weston's seat skips the logo.
                weston.focus()
                run("xdotool", "keydown", "z")
                try:
                    wait_for(lambda: game.running() and shows_record(weston.shot(), game.record,
                                                                     self.glyphs),
                             60, what="the title in weston's output")
                finally:
                    run("xdotool", "keyup", "z")
                # Paced by the game's own frame wait, as in a window on X.
                rates = frame_rates(weston.shot, self.glyphs, 2.5)
                self.assertTrue(rates)
                self.assertLessEqual(max(rates), 66, f"frame rates shown: {sorted(rates)}")
                weston.focus()
                run("xdotool", "key", "Escape")
                self.assertEqual(game.wait_exit(), 0, game.stderr_text())


if __name__ == "__main__":
    unittest.main()
