"""A game in play: the field, the clock, the gauge, pause and the quit key."""

import subprocess
import unittest

from harness import Game, begin_game, font, needs_display, play_clock, reach_title, run, wait_for

START_TIMER = 999
# The gauge's six lines from x 2 to 7, drawn over black (the outer two at half alpha).
GAUGE = [(127, 0, 63), (255, 0, 127), (255, 127, 127), (255, 127, 127), (255, 0, 127),
         (127, 0, 63)]


def near(rgb, want, slack=3):
    return all(abs(a - b) <= slack for a, b in zip(rgb, want))


@needs_display
class PlayTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def assert_field_matches_clock(self, shot):
        frames = play_clock(shot, self.glyphs)
        self.assertIsNotNone(frames, "no clock at (10, 460)")
        # One play frame per frame: the clock starts at 1, the figure at x 320 going
        # right 2 pixels a frame, the gauge one frame lower per frame.
        timer = START_TIMER - (frames - 1)
        top = 480 - timer // 3
        for x, colour in zip(range(2, 8), GAUGE):
            self.assertTrue(near(shot.pixel(x, top + 1), colour), (x, shot.pixel(x, top + 1)))
            self.assertTrue(near(shot.pixel(x, 479), colour))
            self.assertEqual(shot.pixel(x, top - 2), (0, 0, 0))
        # Trail dots are laid on the figure every 8 frames from the first update on and
        # drawn over it, so the figure shows in its own blue only before the first dot
        # (the frame that starts the run) and once it is 6 pixels past the last dot.
        x = 320 + 2 * (frames - 1)
        since_dot = (frames - 2) % 8
        if frames > 1:
            r, g, b = shot.pixel(x - 2 * since_dot + 8, 248)
            self.assertTrue(b >= 230 and g >= 170 and r <= 120, ("trail dot", r, g, b))
        if frames == 1 or since_dot >= 3:
            r, g, b = shot.pixel(x + 8, 248)  # the middle of the figure's 16-pixel box
            self.assertTrue(b >= 230 and r <= 120 and g <= 120, ("figure", r, g, b))
        self.assertEqual(shot.pixel(x + 8, 248 - 20), (0, 0, 0))
        return frames

    def test_z_starts_a_game_escape_pauses_and_f4_then_ends_with_status_0(self):
        game = Game(self, record=900)  # no tutorial: the field alone
        reach_title(game, self.glyphs)
        shot = begin_game(game, self.glyphs)
        self.assert_field_matches_clock(shot)
        self.assertLess(play_clock(shot, self.glyphs), 30)

        game.press("Escape")
        paused = lambda s: self.glyphs.read(s, 240, 200, 9) == "- PAUSE -"
        shot = game.wait_picture(paused, 2, "- PAUSE -")
        frozen = self.assert_field_matches_clock(shot)
        game.wait_frames(20)
        later = game.shot()
        self.assertTrue(paused(later))
        self.assertEqual(play_clock(later, self.glyphs), frozen, "the clock ran on in the pause")

        game.press("Escape")
        game.wait_picture(lambda s: not paused(s) and play_clock(s, self.glyphs) > frozen, 2,
                          "the game to go on")
        game.press("Escape")
        game.wait_picture(paused, 2, "- PAUSE - again")
        game.press("F4")
        self.assertEqual(game.wait_exit(), 0)

    def test_f4_does_nothing_while_the_game_runs(self):
        game = Game(self, record=900)
        reach_title(game, self.glyphs)
        begin_game(game, self.glyphs)
        game.press("F4")
        shot = game.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 30, 2,
                                 "the run to go on")
        self.assertTrue(game.running())
        self.assert_field_matches_clock(shot)

    def focus_elsewhere(self):
        """Opens another program's window and gives it the keyboard focus."""
        other = subprocess.Popen(["xmessage", "-title", "elsewhere", "another program"])
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name",
                                      "^elsewhere$").stdout.split(), 10, what="another window")[0]
        run("xdotool", "windowfocus", "--sync", window)

    def test_escape_typed_into_another_window_leaves_the_game_running(self):
        # Keys go to the window with the focus: an Escape meant for another
        # program never reaches the game, which reads no key it is not sent.
        game = Game(self)
        reach_title(game, self.glyphs)
        self.focus_elsewhere()
        run("xdotool", "key", "Escape")
        game.wait_frames(30)
        self.assertTrue(game.running(), "an Escape typed into another window ended the game")
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_moving_the_focus_to_another_window_pauses_the_run(self):
        game = Game(self, record=900)
        reach_title(game, self.glyphs)
        begin_game(game, self.glyphs)
        self.focus_elsewhere()
        paused = lambda s: self.glyphs.read(s, 240, 200, 9) == "- PAUSE -"
        shot = game.wait_picture(paused, 2, "- PAUSE -")
        frozen = play_clock(shot, self.glyphs)
        game.wait_frames(30)
        self.assertEqual(play_clock(game.shot(), self.glyphs), frozen, "the clock ran on")
        # Back in the game window, Escape resumes as from any pause.
        game.press("Escape")
        game.wait_picture(lambda s: not paused(s) and play_clock(s, self.glyphs) > frozen, 2,
                          "the game to go on")

    def test_with_pause_on_focus_loss_0_the_run_goes_on_without_the_focus(self):
        game = Game(self, config={"PauseOnFocusLoss": 0}, record=900)
        reach_title(game, self.glyphs)
        start = play_clock(begin_game(game, self.glyphs), self.glyphs)
        self.focus_elsewhere()
        shot = game.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > start + 30, 3,
                                 "the run to go on")
        self.assertNotEqual(self.glyphs.read(shot, 240, 200, 9), "- PAUSE -")

    def test_on_a_german_layout_the_key_labelled_z_starts_a_game_and_y_does_not(self):
        # The display's layout is shared by every program on it: put it back after.
        before = dict(line.split(":", 1) for line in run("setxkbmap", "-query").stdout.splitlines())
        restore = ["setxkbmap", before.get("layout", "us").strip()]
        if before.get("variant"):
            restore += ["-variant", before["variant"].strip()]
        self.addCleanup(run, *restore)
        self.assertEqual(run("setxkbmap", "de").returncode, 0)
        # German keyboards swap Y and Z: xdotool presses the key that carries the
        # letter it is given, which on this layout is the other key.
        game = Game(self, record=900)
        reach_title(game, self.glyphs)  # by holding z
        game.press("y")
        game.wait_frames(20)
        self.assertIsNone(play_clock(game.shot(), self.glyphs), "y started a game")
        begin_game(game, self.glyphs)  # by tapping z
        game.press("x")
        shot = game.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 20, 2, "play")
        self.assertTrue(game.running())


if __name__ == "__main__":
    unittest.main()
