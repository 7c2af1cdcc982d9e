"""A bigger window, full screen on the desktop and Alt+Enter, on a 1920 x 1080
screen of the tests' own with a window manager."""

import unittest

from harness import (GAME_DIR, Game, OwnDisplay, Shot, font, game_over_shown, load_bmp,
                     needs_display, placement, play_clock, reach_title, run, wait_for,
                     window_place)


def blocks_are_exact(shot, factor):
    """Every factor x factor block of the shot is one colour."""
    for y in range(0, shot.height, factor):
        for x in range(0, shot.width, factor):
            first = shot.pixel(x, y)
            for dy in range(factor):
                for dx in range(factor):
                    if shot.pixel(x + dx, y + dy) != first:
                        return False
    return True


def crop(shot, box):
    left, top, width, height = box
    rgb = b"".join(shot.rgb[((top + y) * shot.width + left) * 3:
                            ((top + y) * shot.width + left + width) * 3] for y in range(height))
    return Shot(width, height, rgb)


def black_outside(shot, box):
    left, top, width, height = box
    for y in range(shot.height):
        inside_row = top <= y < top + height
        for x in range(shot.width):
            if inside_row and left <= x < left + width:
                continue
            if shot.pixel(x, y) != (0, 0, 0):
                return False
    return True


@needs_display
class ScaleTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def wait_size(self, game, size, what):
        return wait_for(lambda: game.size() == size, 5, what=what)

    def test_window_scale_2_shows_every_game_pixel_as_a_square_of_four(self):
        OwnDisplay(self, 1920, 1080)
        game = Game(self, {"WindowScale": 2})
        reach_title(game, self.glyphs)  # the record line read at half the size
        self.assertEqual(game.size(), (1280, 960))
        self.assertTrue(blocks_are_exact(game.window_shot(), 2))
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_window_scale_0_takes_the_largest_whole_multiple_that_fits(self):
        # The window's frame counts: 1440 rows of picture fit 1600, not 1440.
        for screen, size in [((1920, 1080), (1280, 960)), ((2560, 1600), (1920, 1440)),
                             ((1920, 1440), (1280, 960))]:
            with self.subTest(screen=screen):
                OwnDisplay(self, *screen)
                game = Game(self, {"WindowScale": 0})
                reach_title(game, self.glyphs)
                self.assertEqual(game.size(), size)
                x, y, _, _ = window_place(game.window)
                self.assertTrue(0 <= x and x + size[0] <= screen[0] and 0 < y
                                and y + size[1] <= screen[1], (x, y))
                game.press("Escape")
                self.assertEqual(game.wait_exit(), 0)

    def test_alt_enter_covers_the_screen_in_both_looks_and_gives_the_window_back(self):
        OwnDisplay(self, 1920, 1080)
        # Sharp on OpenGL; whole factors when asked for, and on the software renderer.
        for config in ({"HARD_TL": 1}, {"HARD_TL": 1, "IntegerScale": 1}, {"HARD_TL": 2}):
            with self.subTest(config=config):
                game = Game(self, config)
                whole = game.whole_factor_only
                reach_title(game, self.glyphs)
                window = window_place(game.window)
                for toggle in ("alt+Return", "F11"):
                    game.tap(toggle)
                    self.wait_size(game, (1920, 1080), "the full screen")
                    self.assertEqual(window_place(game.window)[:2], (0, 0))
                    # The record line is read through the scaling, the border is black.
                    game.wait_picture(
                        lambda s: self.glyphs.read(s, 2, 420, 15) == "RECORD 00:10.00", 3,
                        "the record line in full screen")
                    box = placement(640, 480, 1920, 1080, whole)
                    self.assertEqual(box, (320, 60, 1280, 960) if whole else (240, 0, 1440, 1080))
                    raw = game.window_shot()
                    self.assertTrue(black_outside(raw, box))
                    if whole:
                        self.assertTrue(blocks_are_exact(crop(raw, box), 2))
                    game.tap(toggle)
                    wait_for(lambda: window_place(game.window) == window, 5,
                             what=f"the window back at {window}")
                    self.assertTrue(game.running())
                game.press("Escape")
                self.assertEqual(game.wait_exit(), 0)

    def test_a_game_played_across_two_toggles_ends_with_the_same_clock(self):
        OwnDisplay(self, 1920, 1080)
        clocks = []
        for toggles in (0, 2):
            game = Game(self)
            reach_title(game, self.glyphs)
            # Z held from the title into play turns the figure on the first play
            # frame, however the frames fall: a run with one fixed end.
            game.focus()
            run("xdotool", "keydown", "z")
            try:
                game.wait_picture(lambda s: play_clock(s, self.glyphs) is not None, 3,
                                  "the play scene")
                game.wait_frames(12)
            finally:
                run("xdotool", "keyup", "z")
            for _ in range(toggles):
                game.wait_frames(30)
                game.tap("alt+Return")  # Return alone would jump
            shot = game.wait_picture(game_over_shown, 15, "the game-over screen")
            clocks.append(play_clock(shot, self.glyphs))
            self.assertEqual(game.size(), (640, 480))
            game.press("Escape")
            self.assertEqual(game.wait_exit(), 0)
        # Up from y 240, 2 pixels a frame: lost beyond the top on the 121st frame.
        self.assertEqual(clocks, [122, 122])

    def test_full_screen_without_the_display_mode_opens_on_the_desktop_mode(self):
        OwnDisplay(self, 1920, 1080)  # a screen without a 640 x 480 mode
        game = Game(self, {"FullScreen": 1, "HARD_TL": 2})
        reach_title(game, self.glyphs)
        self.assertEqual(game.size(), (1920, 1080))
        self.assertTrue(black_outside(game.window_shot(), (320, 60, 1280, 960)))
        # Alt+Enter gives it a frame and the picture's size.
        game.tap("alt+Return")
        self.wait_size(game, (640, 480), "the window")
        game.wait_picture(lambda s: self.glyphs.read(s, 2, 420, 15) == "RECORD 00:10.00", 3,
                          "the record line in the window")
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_window_scale_past_the_desktop_takes_the_largest_that_fits_and_says_so(self):
        # However large: a window past what SDL or X can make is never asked for.
        screen = (800, 600)
        OwnDisplay(self, *screen)
        for scale in (2, 26, 2147483647):
            with self.subTest(scale=scale):
                game = Game(self, {"WindowScale": scale})
                reach_title(game, self.glyphs)
                self.assertEqual(game.size(), (640, 480))
                x, y, _, _ = window_place(game.window)
                self.assertTrue(0 <= x and x + 640 <= screen[0] and 0 < y and y + 480 <= screen[1],
                                (x, y))
                said = game.stderr_text()
                self.assertEqual(said.count(f"WindowScale={scale} makes a window of "
                                            f"{640 * scale} x {480 * scale}"), 1, said)
                self.assertIn("the window takes WindowScale=1", said)
                game.press("Escape")
                self.assertEqual(game.wait_exit(), 0)

    def test_full_screen_smaller_than_the_picture_shows_all_of_it(self):
        OwnDisplay(self, 400, 300)
        title = load_bmp(GAME_DIR / "title" / "1.bmp")
        game = Game(self, {"FullScreen": 1, "HARD_TL": 2}).start()
        game.wait_window()
        self.wait_size(game, (400, 300), "the full screen")
        game.wait_frames(10)
        game.tap("z")  # past the logo
        # The screen shows the title picture scaled down whole, not its top-left part.
        whole = Shot(400, 300, bytes(
            c for y in range(300) for x in range(400)
            for c in title.pixel((2 * x + 1) * 640 // 800, (2 * y + 1) * 480 // 600)))
        part = Shot(400, 300, b"".join(title.rgb[y * 640 * 3:(y * 640 + 400) * 3]
                                       for y in range(300)))
        wait_for(lambda: (lambda raw: difference(raw, whole) < difference(raw, part))(
            game.window_shot()), 10, what="the whole title picture on the screen")
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)


def difference(shot, picture):
    """The mean difference of two pictures of one size, over every colour byte."""
    return sum(abs(a - b) for a, b in zip(shot.rgb, picture.rgb)) / len(picture.rgb)


if __name__ == "__main__":
    unittest.main()
