"""The settings screen in a real window: reached from the title, heard and seen at once,
written to config.ini, and left for a run."""

import unittest

from harness import Game, begin_game, font, needs_display, reach_title, shows_record

SILENT = 30    # RMS on the 0..32768 scale, as in test_sound
HEARD = 1000
LINE = 30      # the screen's lines are 30 pixels apart, the first at y 64


def on_settings(glyphs):
    """The screen's arrows beside the sound volume, in the game's font."""
    return lambda shot: (glyphs.read(shot, 376, 64 + LINE, 1) == "<"
                         and glyphs.read(shot, 600, 64 + LINE, 1) == ">")


def changed_pixels(before, after, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if before.pixel(x, y) != after.pixel(x, y))


@needs_display
class SettingsTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def jump_level(self, game, key):
        """RMS of the jump that a change of the sound volume plays (0.2 s of it)."""
        press = game.audio_mark()
        game.press(key)
        game.wait_audio(press + game.seconds(0.6))
        return game.audio_rms(press, press + game.seconds(0.6))

    def test_volume_and_language_change_at_once_and_z_starts_a_run_after(self):
        game = Game(self, {"BGM": 0}, record=900)
        reach_title(game, self.glyphs)
        game.press("Tab")
        shown = game.wait_picture(on_settings(self.glyphs), 3, "the settings screen")
        game.press("Down")
        game.wait_frames(2)
        # The title is silent, and so is the screen until a change plays the jump.
        mark = game.audio_mark()
        game.wait_audio(mark + game.seconds(0.4))
        self.assertLess(game.audio_rms(mark, mark + game.seconds(0.4)), SILENT)
        self.jump_level(game, "Left")            # 90
        full = self.jump_level(game, "Right")    # back to 100
        lowered = self.jump_level(game, "Left")  # 90 again
        self.assertGreater(full, HEARD)
        self.assertAlmostEqual(lowered / full, 0.9, delta=0.05)

        game.press("Up")
        game.wait_frames(2)
        japanese = game.shot()
        game.press("Right")
        english = game.wait_picture(
            lambda s: changed_pixels(japanese, s, (60, 64 + LINE, 360, 64 + 10 * LINE)) > 500,
            3, "the screen in English")
        # Every line but the language's own names itself anew.
        self.assertGreater(changed_pixels(shown, english, (20, 20, 360, 40)), 50, "the heading")

        self.assertEqual((game.dir / "config.ini").read_text(),
                         "[CONFIG]\nBGM=0\nSoundVolume=90\nLanguage=1\n")
        game.press("Escape")
        game.wait_picture(lambda s: shows_record(s, 900, self.glyphs), 3, "the title again")
        self.assertTrue(game.running(), "Escape on the settings screen ended the program")
        game.wait_frames(2)
        begin_game(game, self.glyphs)
        game.press("Escape")
        game.press("F4")
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
