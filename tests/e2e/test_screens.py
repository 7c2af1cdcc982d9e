"""Logo, title and game-over screens as the player sees them."""

import time
import unittest

from harness import (GAME_DIR, Game, begin_game, font, format_time, game_over_shown, load_bmp,
                     needs_display, play_clock, reach_title, region_difference, run,
                     shows_record)

FRAME = 1 / 60
LOGO_REST_Y = 138      # where the logo rests at full brightness, logo frames 155 to 255
TITLE_LOGO_FRAME = 394  # the logo frame on which the title takes over by itself
SKIP_LOGO_FRAME = 70    # the first logo frame that looks at button 1


@needs_display
class ScreensTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def test_logo_rests_in_place_then_the_title_follows_on_logo_frame_394(self):
        logo = load_bmp(GAME_DIR / "data" / "logo.bmp")
        # Timed from the launch, not from when the window was seen: on a busy
        # machine the window may be found well after its first frames.
        launched = time.monotonic()
        game = Game(self).start()
        game.wait_window()
        rested = None
        while True:
            shot = game.shot()
            now = time.monotonic() - launched
            if shows_record(shot, 600, self.glyphs):
                break
            if rested is None and region_difference(shot, logo, 0, LOGO_REST_Y) < 2:
                rested = now
            self.assertLess(now, 30, "the title never came")
            time.sleep(0.02)
        self.assertIsNotNone(rested, "the logo was never seen at its resting place")
        # Frames cannot come faster than 60 a second, and the first comes after the launch.
        # How much later a busy machine shows them is not this test's to say: the frame the
        # title takes over on is the logo's scripted test's.
        self.assertGreaterEqual(rested, (155 - 1) * FRAME - 0.1)
        self.assertGreaterEqual(now, (TITLE_LOGO_FRAME - 1) * FRAME - 0.1)
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_z_held_from_the_start_skips_the_logo_and_the_title_waits_for_its_release(self):
        record = 3725  # 01:02.05; at 800 frames or more the run starts without the tutorial
        logo = load_bmp(GAME_DIR / "data" / "logo.bmp")
        rested = []

        def title(shot):
            if region_difference(shot, logo, 0, LOGO_REST_Y) < 2:
                rested.append(shot)
            return shows_record(shot, record, self.glyphs)

        launched = time.monotonic()
        game = Game(self, record=record).start()
        game.wait_window()
        game.focus()
        run("xdotool", "keydown", "z")
        try:
            game.wait_picture(title, 30, "the title")
            shown = time.monotonic()
            game.wait_frames(20)  # still held: the title must not begin a game
            shot = game.shot()
        finally:
            run("xdotool", "keyup", "z")
        # Not before the logo looks at button 1, counted from the launch; and before the logo
        # came to rest on logo frame 155, which the game's frames say however busy the machine.
        self.assertGreaterEqual(shown - launched, (SKIP_LOGO_FRAME - 1) * FRAME - 0.1)
        self.assertFalse(rested, "the logo came to rest: holding Z did not skip it")
        self.assertTrue(shows_record(shot, record, self.glyphs))
        self.assertEqual(self.glyphs.read(shot, 2, 420, 15), "RECORD 01:02.05")
        # The game's name in pink at (20, 55).
        pink = shot.count((20, 55, 220, 90), lambda p: p[0] >= 250 and 110 <= p[1] <= 140
                          and 180 <= p[2] <= 200)
        self.assertGreater(pink, 50)
        begin_game(game, self.glyphs)

    def test_escape_on_the_title_ends_with_status_0(self):
        game = Game(self)
        reach_title(game, self.glyphs)
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_run_without_input_ends_on_game_over_and_z_returns_to_the_title(self):
        game = Game(self)  # no score.dat: record 600, so the tutorial runs at 30 fps
        reach_title(game, self.glyphs)
        began = time.monotonic()  # the run cannot begin before its key is tapped
        begin_game(game, self.glyphs)
        shot = game.wait_picture(game_over_shown, 10, "the game-over screen")
        ended = time.monotonic() - began
        # The figure goes right from x 320, 2 pixels a frame, and is lost beyond x 640:
        # on its 161st play frame, which the clock counts as 162.
        self.assertEqual(play_clock(shot, self.glyphs), 162, format_time(162))
        self.assertGreater(ended, 161 / 30 - 0.5, "the tutorial frames did not run at 30 fps")
        # The frozen field keeps the trail's young end, a dot every 16 pixels at y 240;
        # the first dots, laid at x 322 and on, have lived out their 50-odd frames.
        dots = [x for x in range(322, 640, 16) if shot.pixel(x + 8, 248)[2] >= 200]
        self.assertGreaterEqual(len(dots), 4)
        self.assertGreater(dots[0], 400)
        self.assertEqual(dots, list(range(dots[0], 640, 16)))
        game.wait_frames(20)
        self.assertTrue(game_over_shown(game.shot()), "the game-over screen left by itself")
        game.tap("z")
        game.wait_picture(lambda s: shows_record(s, 600, self.glyphs), 10, "the title again")
        self.assertFalse((game.dir / "score.dat").exists(), "162 frames made a record")

    def test_fps_counter_shows_60_on_the_title_and_30_during_the_tutorial(self):
        game = Game(self, {"FPS": 1})
        reach_title(game, self.glyphs)
        counter = lambda fps: lambda s: self.glyphs.read(s, 580, 470, 6, large=False) == fps
        game.wait_picture(counter("FPS:60"), 30, "FPS:60 on the title")
        begin_game(game, self.glyphs)
        shot = game.wait_picture(counter("FPS:30"), 10, "FPS:30 during the tutorial")
        self.assertLess(play_clock(shot, self.glyphs), 230)


if __name__ == "__main__":
    unittest.main()
