"""The record's replay in a real window: a run that sets a record is kept in
score.rpl, X on the title plays it with "REPLAY" in the corner and ends on the
same game-over clock, and --replay plays the file and ends with status 0."""

import unittest

from harness import Game, begin_game, font, needs_display, play_clock, reach_title, shows_record

# Without a key the figure runs right from x 320 and leaves the field in play frame 162.
RUN_FRAMES = 162
LABEL = (584, 4)  # "REPLAY" in the small font, top right


@needs_display
class ReplayTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def label(self, shot):
        # Drawn in pale yellow (0xFFFF7F).
        yellow = lambda rgb: rgb[0] >= 160 and rgb[1] >= 160
        return self.glyphs.read(shot, *LABEL, 6, large=False, lit=yellow) == "REPLAY"

    def game_over_clock(self, game, replay):
        """Waits for the game-over screen: the clock stands still at the run's end."""
        def ended(shot):
            return play_clock(shot, self.glyphs) == RUN_FRAMES and self.label(shot) == replay
        shot = game.wait_picture(ended, 15, f"the clock at {RUN_FRAMES} frames")
        game.wait_frames(20)
        self.assertEqual(play_clock(game.shot(), self.glyphs), RUN_FRAMES)
        return shot

    def test_a_record_run_replays_from_the_title_and_from_the_command_line(self):
        game = Game(self, record=100)
        reach_title(game, self.glyphs)
        shot = begin_game(game, self.glyphs)
        self.assertFalse(self.label(shot))
        self.game_over_clock(game, replay=False)
        game.tap("z")
        game.wait_picture(lambda s: shows_record(s, RUN_FRAMES, self.glyphs), 5, "the new record")
        self.assertTrue((game.dir / "score.rpl").exists())

        game.tap("x")
        shot = game.wait_picture(
            lambda s: self.label(s) and (play_clock(s, self.glyphs) or 0) < RUN_FRAMES, 5,
            "the replay playing")
        self.game_over_clock(game, replay=True)
        # Three seconds of game over, then the title, with the record as it was.
        shot = game.wait_picture(lambda s: shows_record(s, RUN_FRAMES, self.glyphs), 8,
                                 "the title after the replay")
        self.assertFalse(self.label(shot))

        # X again, then Z stops it at once.
        game.tap("x")
        game.wait_picture(self.label, 5, "the replay again")
        game.tap("z")
        shot = game.wait_picture(lambda s: shows_record(s, RUN_FRAMES, self.glyphs), 3,
                                 "the title after Z")
        self.assertFalse(self.label(shot))
        game.tap("Escape")
        self.assertEqual(game.wait_exit(), 0)

        watch = Game(self)
        watch.start(args=["--replay", str(game.dir / "score.rpl")])
        watch.wait_window()
        watch.wait_picture(self.label, 5, "the replay from the command line")
        self.game_over_clock(watch, replay=True)
        self.assertEqual(watch.wait_exit(8), 0)


if __name__ == "__main__":
    unittest.main()
