"""The page around the game in Debian's chromium: the game fitted to any
window by the desktop's rule, never cut off or scrolled."""

import unittest

from browser import Browser, Server, font

from glyphs import shows_record

DEFAULT_RECORD = 600  # frames, with no score.dat


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.glyphs = font()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)

    def wait_title(self):
        self.browser.key_down("z")  # skips the logo
        try:
            self.browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
            deadline_shot = lambda: shows_record(self.browser.picture_shot(), DEFAULT_RECORD,
                                                 self.glyphs)
            from x11 import wait_for
            wait_for(deadline_shot, 15, what="the title's record line in the canvas")
        finally:
            self.browser.key_up("z")

    def test_the_game_fits_any_window_at_4_to_3_by_whole_factor_then_smoothly(self):
        # (width, height, the whole factor the canvas holds)
        windows = ((320, 480, 1), (390, 844, 1), (700, 417, 1), (1280, 720, 1),
                   (3840, 2160, 4))
        for width, height, whole in windows:
            with self.subTest(window=f"{width} x {height}"):
                self.browser.emulate_viewport(width, height)
                self.browser.open(self.server.url)
                self.wait_title()
                left, top, shown_width, shown_height, room, held = self.browser.script("""
                    var canvas = document.getElementById('canvas');
                    var r = canvas.getBoundingClientRect();
                    var below = document.getElementById('below').getBoundingClientRect();
                    return [r.left, r.top, r.width, r.height,
                            [innerWidth, innerHeight - below.height, below.bottom,
                             document.scrollingElement.scrollHeight,
                             document.scrollingElement.scrollWidth],
                            [canvas.width, canvas.height]];""")
                room_width, room_height, below_bottom, scroll_height, scroll_width = room
                # Inside the window with the page's lines under it, nothing to scroll.
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(left + shown_width, width)
                self.assertLessEqual(below_bottom, height + 0.5)
                self.assertLessEqual(scroll_height, height)
                self.assertLessEqual(scroll_width, width)
                # 4:3, as large as the room allows in one direction.
                self.assertAlmostEqual(shown_width * 3, shown_height * 4, delta=4)
                self.assertTrue(abs(shown_width - room_width) <= 1
                                or abs(shown_height - room_height) <= 1,
                                (shown_width, shown_height, room_width, room_height))
                # The canvas holds the whole factor, and the game drew its
                # whole picture into it: the record line is where it belongs.
                self.assertEqual(held, [640 * whole, 480 * whole])
                self.assertTrue(shows_record(self.browser.picture_shot(), DEFAULT_RECORD,
                                             self.glyphs))


if __name__ == "__main__":
    unittest.main()
