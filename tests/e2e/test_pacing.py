"""Full screen in a display mode switched to: the game keeps its 60 frames a
second on every renderer, whether or not the renderer's present waits for the
display's retrace."""

import re
import time
import unittest

from harness import (Game, OwnDisplay, font, frame_rate, frame_rates, needs_display, run,
                     wait_for)


def screen_size():
    current = re.search(r"current (\d+) x (\d+)", run("xrandr").stdout)
    return tuple(int(n) for n in current.groups()) if current else None


@needs_display
class PacingTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def test_mode_switched_full_screen_on_the_software_renderer_keeps_60_frames_a_second(self):
        # The desktop is larger than the picture, so the game switches to the
        # 640 x 480 mode at 60 Hz. SDL's software renderer reports a present in
        # vsync there that does not wait: trusted, the game ran thousands of
        # frames a second. HARD_TL 0 on a machine without a GPU is the same
        # renderer.
        OwnDisplay(self, 1280, 1024, modes=[(640, 480)])
        for hard_tl, bits in ((2, 0), (2, 1), (0, 0)):
            case = f"HARD_TL {hard_tl}, BIT {bits}"
            game = Game(self, {"FullScreen": 1, "HARD_TL": hard_tl, "BIT": bits, "FPS": 1})
            game.start()
            game.wait_window()
            wait_for(lambda: screen_size() == (640, 480), 5, what="the 640 x 480 mode")
            # The counter shows the frames of the last whole second; three
            # seconds of it, on the logo and the title, after the second of
            # the start.
            game.wait_picture(lambda s: frame_rate(s, self.glyphs), 5, "the frame rate")
            time.sleep(1)
            rates = frame_rates(game.shot, self.glyphs, 3)
            self.assertTrue(rates, case)
            self.assertLessEqual(max(rates), 66, f"{case}: frame rates shown {sorted(rates)}")
            self.assertGreaterEqual(min(rates), 20, f"{case}: frame rates shown {sorted(rates)}")
            game.press("Escape")
            self.assertEqual(game.wait_exit(), 0)
            wait_for(lambda: screen_size() == (1280, 1024), 5, what="the desktop mode back")


if __name__ == "__main__":
    unittest.main()
