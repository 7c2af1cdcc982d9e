"""The record's replay in a real window: a run that sets a record is kept in
score.rpl, X on the title plays it with "REPLAY" in the corner and ends on the
same game-over clock, and --replay plays the file and ends with status 0."""

import subprocess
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

    def game_over_clock(self, game, replay, frames=RUN_FRAMES):
        """Waits for the game-over screen: the clock stands still at the run's end."""
        def ended(shot):
            return play_clock(shot, self.glyphs) == frames and self.label(shot) == replay
        shot = game.wait_picture(ended, 15, f"the clock at {frames} frames")
        game.wait_frames(20)
        self.assertEqual(play_clock(game.shot(), self.glyphs), frames)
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

        # A button 2 seen on the title's first frame counts as held from the screen before.
        game.wait_frames(5)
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
        game.wait_frames(5)
        game.tap("x")
        game.wait_picture(self.label, 5, "the replay again")
        game.tap("z")
        shot = game.wait_picture(lambda s: shows_record(s, RUN_FRAMES, self.glyphs), 3,
                                 "the title after Z")
        self.assertFalse(self.label(shot))
        # An Escape seen in the frames after a replay stops counts as the one that stopped it.
        game.wait_frames(5)
        game.tap("Escape")
        self.assertEqual(game.wait_exit(), 0)

        watch = Game(self)
        watch.start(args=["--replay", str(game.dir / "score.rpl")])
        watch.wait_window()
        watch.wait_picture(self.label, 5, "the replay from the command line")
        self.game_over_clock(watch, replay=True)
        self.assertEqual(watch.wait_exit(8), 0)

    def test_a_run_on_keys_of_the_players_choice_replays_with_any_keys(self):
        # [KEYS] puts button 1 on A and button 2 on S. X is no button key then, and
        # one jump on S takes the figure 64 pixels (32 frames) nearer the edge.
        game = Game(self, record=100)
        with open(game.dir / "config.ini", "a") as config:
            config.write("[KEYS]\nButton1=A\nButton2=S\n")
        reach_title(game, self.glyphs, key="a")
        begin_game(game, self.glyphs, key="a")
        game.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 30, 5, "30 frames")
        game.press("x")
        game.press("s")
        jumped = RUN_FRAMES - 32
        self.game_over_clock(game, replay=False, frames=jumped)
        game.tap("a")
        game.wait_picture(lambda s: shows_record(s, jumped, self.glyphs), 5, "the new record")
        # S on the title watches it, as X does with the default keys.
        game.wait_frames(5)
        game.tap("s")
        game.wait_picture(self.label, 5, "the replay")
        self.game_over_clock(game, replay=True, frames=jumped)
        game.wait_picture(lambda s: shows_record(s, jumped, self.glyphs), 8,
                          "the title after the replay")
        game.wait_frames(5)
        game.tap("Escape")
        self.assertEqual(game.wait_exit(), 0)

        # The file holds buttons: a game on the default keys plays it the same.
        (game.dir.parent / "score.rpl").write_bytes((game.dir / "score.rpl").read_bytes())
        verify = subprocess.run([str(game.dir / "vindrel"), "--verify", "score.rpl"],
                                cwd=game.dir.parent, capture_output=True, text=True, timeout=60)
        self.assertEqual(verify.returncode, 0, verify.stdout + verify.stderr)
        self.assertIn(f"score.rpl: {jumped} frames", verify.stdout)
        self.assertIn("ended as recorded", verify.stdout)


if __name__ == "__main__":
    unittest.main()
