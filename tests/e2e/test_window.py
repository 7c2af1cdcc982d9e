"""The window, its size and the boxes that stop the program at start-up."""

import os
import re
import signal
import unittest
from pathlib import Path

from harness import (REPO, Game, argb_pixels, dismiss_box, font, needs_display, reach_title, run,
                     wait_box, wait_for, window_icon, window_name)

SECOND_COPY_TEXT = "[ﾟдﾟ]二重起動無理[ﾟдﾟ]"
BUILD_DIR = Path(os.environ.get("VINDREL_BUILD_DIR") or REPO / "build")


@needs_display
class WindowTest(unittest.TestCase):
    def test_window_is_titled_and_sized_by_config_with_the_fps_counter_at_its_corner(self):
        glyphs = font()
        for config, width, height in [
            ({"FPS": 1}, 640, 480),
            ({"FPS": 1, "Width": 800, "Height": 600}, 800, 600),
        ]:
            with self.subTest(width=width, height=height):
                game = Game(self, config).start()
                window = game.wait_window()
                self.assertEqual(window_name(window), "Vindrel")
                self.assertEqual(game.size(), (width, height))
                # The counter sits 60 pixels left of the right edge, 10 above the bottom.
                counter = lambda shot: glyphs.read(shot, width - 60, height - 10, 4,
                                                   large=False) == "FPS:"
                game.wait_picture(counter, 3, "the FPS counter")
                game.press("Escape")
                self.assertEqual(game.wait_exit(), 0)

    def test_window_icon_is_the_programs_icon(self):
        # What task bars and window switchers show: the 64-pixel icon of the icon theme.
        game = Game(self).start()
        width, height, pixels = window_icon(game.wait_window())
        self.assertEqual((width, height), (64, 64))
        theme = argb_pixels(BUILD_DIR / "icons" / "vindrel-64.png")
        self.assertEqual(len(pixels), len(theme))
        self.assertTrue(pixels == theme, "the window's icon is another picture")
        self.assertGreater(len({p >> 24 for p in theme}), 1, "an icon without its rounded tile")
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_second_copy_shows_its_box_ends_with_255_and_the_first_runs_on(self):
        glyphs = font()
        first = Game(self).start()
        first.wait_window()
        second = Game(self, runtime_dir=first.runtime_dir).start()
        box = wait_box("Vindrel", process=second.process)
        # The second copy's own window is open while its box is up.
        self.assertTrue(any(window_name(w) == "Vindrel" for w in second.windows()))
        self.assertIn(SECOND_COPY_TEXT, second.stderr_text())
        dismiss_box(box)
        self.assertEqual(second.wait_exit(), 255)
        self.assertTrue(first.running())
        reach_title(first, glyphs)
        first.press("Escape")
        self.assertEqual(first.wait_exit(), 0)

    def test_a_termination_request_while_the_box_is_up_ends_with_255_and_takes_the_box(self):
        first = Game(self).start()
        first.wait_window()
        for request in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=request.name):
                second = Game(self, runtime_dir=first.runtime_dir).start()
                box = wait_box("Vindrel", process=second.process)
                shown_by = children_of(second.process.pid)  # SDL shows it from a child process
                second.process.send_signal(request)
                self.assertEqual(second.wait_exit(5), 255)
                # Nothing of the box is left: no process of it, no window.
                self.assertEqual([pid for pid in shown_by if alive(pid)], [])
                wait_for(lambda: "IsViewable" not in run("xwininfo", "-id", str(box)).stdout,
                         2, what="the box to go")
        self.assertTrue(first.running())

    def test_a_game_killed_while_its_box_is_up_takes_the_box_and_leaves_no_lock(self):
        # HARD_TL=3 stops the start-up with a box once the lock is held.
        for request in (signal.SIGKILL, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=request.name):
                game = Game(self, {"HARD_TL": 3}).start()
                box = wait_box("警告", process=game.process)
                shown_by = children_of(game.process.pid)  # SDL shows it from a child process
                self.assertTrue(shown_by)
                game.process.send_signal(request)
                self.assertEqual(game.wait_exit(5), -request)
                wait_for(lambda: not [pid for pid in shown_by if alive(pid)], 5,
                         what="the box's process to end with the game")
                wait_for(lambda: "IsViewable" not in run("xwininfo", "-id", str(box)).stdout,
                         2, what="the box to go")
                again = Game(self, runtime_dir=game.runtime_dir).start()
                again.wait_window()
                again.wait_frames(20)  # past the lock, into its frames
                self.assertNotIn(SECOND_COPY_TEXT, again.stderr_text())
                again.press("Escape")
                self.assertEqual(again.wait_exit(), 0)

    def test_copy_after_a_normal_end_starts_without_the_box(self):
        first = Game(self).start()
        first.wait_window()
        first.press("Escape")
        self.assertEqual(first.wait_exit(), 0)
        again = Game(self, runtime_dir=first.runtime_dir).start()
        again.wait_window()
        again.wait_frames(20)  # past the lock, into its frames
        self.assertTrue(again.running())
        self.assertNotIn(SECOND_COPY_TEXT, again.stderr_text())
        again.press("Escape")
        self.assertEqual(again.wait_exit(), 0)

    def test_window_destroyed_by_another_program_is_a_normal_end(self):
        for renderer in (0, 2):
            with self.subTest(HARD_TL=renderer):
                game = Game(self, {"HARD_TL": renderer}).start()
                window = game.wait_window()
                game.wait_frames(10)  # a few frames presented into it
                run("xdotool", "windowclose", str(window))
                self.assertEqual(game.wait_exit(), 0, game.stderr_text())

    def test_default_renderer_takes_the_software_renderer_where_opengl_draws_on_the_cpu(self):
        # Xvfb has no GPU: Mesa's OpenGL there runs on a CPU rasteriser. The
        # default renderer sees it without OpenGL where the machine has no GPU
        # device, else from OpenGL's renderer string; either way it says so.
        glyphs = font()
        note = "; using the software renderer"
        for renderer, says in ((0, 1), (1, 0), (2, 0)):
            with self.subTest(HARD_TL=renderer):
                game = Game(self, {"HARD_TL": renderer}).start()
                reach_title(game, glyphs)
                self.assertEqual(game.stderr_text().count(note), says, game.stderr_text())
                game.press("Escape")
                self.assertEqual(game.wait_exit(), 0)

    def test_missing_font_shows_the_texture_box_and_ends_with_255(self):
        english = ("Error", "An image of the game is missing or damaged")
        # SDL's box draws through the C library's locale, which in C passes ASCII alone:
        # there the box is in English, and stderr keeps the game's Japanese.
        for language, locale, (caption, text), shown in (
                (0, "C.UTF-8", ("エラー", "DDSファイルががが"), "エラー"),
                (0, "C", ("エラー", "DDSファイルががが"), "Error"),
                (1, "C", english, "Error")):
            with self.subTest(Language=language, LC_ALL=locale):
                game = Game(self, {"Language": language}, remove=["data/font.dds"])
                game.start(env={"LC_ALL": locale})
                window = game.wait_window()
                box = wait_box(shown, owner=window, process=game.process)
                # After the box's text, in English, which file and what to do.
                said = wait_for(lambda: re.search(
                    re.escape(f"{caption}: {text}") + r" -- the image (\S+) is missing "
                    r"or damaged; build the game again", game.stderr_text()),
                    2, what="the box text and its explanation on stderr")
                self.assertEqual(os.path.realpath(said.group(1)),
                                 os.path.realpath(game.dir / "data" / "font.dds"))
                dismiss_box(box)
                self.assertEqual(game.wait_exit(), 255)


def process_stat(pid):
    """The fields of /proc/<pid>/stat after the name, or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def children_of(pid):
    """The processes whose parent is pid, as the kernel lists them."""
    return [int(entry) for entry in os.listdir("/proc")
            if entry.isdigit() and (process_stat(entry) or [0, 0])[1] == str(pid)]


def alive(pid):
    fields = process_stat(pid)
    return fields is not None and fields[0] != "Z"

if __name__ == "__main__":
    unittest.main()
