"""What the speakers would play: SDL's disk audio driver writes it to a file in real time."""

import time
import unittest

from harness import Game, begin_game, font, game_over_shown, needs_display, reach_title

SILENT = 30    # RMS on the 0..32768 scale: the mixer writes exact zeros when nothing plays
HEARD = 1000   # the music and the jump sound lie far above this


@needs_display
class SoundTest(unittest.TestCase):
    def setUp(self):
        self.glyphs = font()

    def level(self, game, seconds, after=0.0):
        """RMS of `seconds` of audio, from `after` seconds of the stream past now."""
        start = game.audio_mark() + game.seconds(after)
        end = start + game.seconds(seconds)
        game.wait_audio(end)
        return game.audio_rms(start, end)

    def test_music_plays_from_the_start_of_a_game_until_the_title_comes_back(self):
        game = Game(self, record=900)
        reach_title(game, self.glyphs)
        self.assertLess(self.level(game, 0.6), SILENT, "sound on the title")
        begin = game.audio_mark()
        begin_game(game, self.glyphs)
        # The music is there in the first second of the stream after the press. How few
        # milliseconds it takes is the sound-lag benchmark's to say: a busy machine may hold
        # the game's frame back while the stream runs on.
        game.wait_audio(begin + game.seconds(1.0))
        self.assertGreater(game.audio_rms(begin, begin + game.seconds(1.0)),
                           HEARD, "no music in the first moments of the game")
        self.assertGreater(self.level(game, 0.5), HEARD)
        game.press("F9")  # ends the run: the music plays on over the game-over screen
        game.wait_picture(game_over_shown, 3, "the game-over screen")
        self.assertGreater(self.level(game, 0.5), HEARD)
        game.tap("z")
        game.wait_picture(lambda s: self.glyphs.read(s, 2, 420, 6) == "RECORD", 3, "the title")
        # The music stopped before the title's first frame; what the mixer had
        # already written of it is at most a chunk or two of the stream.
        self.assertLess(self.level(game, 0.5, after=0.1), SILENT,
                        "the music went on into the title")

    def test_jump_sound_and_the_switches(self):
        for config, jump_heard in [
            ({"BGM": 0}, True),
            ({"BGM": 0, "SOUND": 0}, False),
            ({"BGM": 0, "SOUND": 2}, False),  # only 1 switches the effects on
        ]:
            with self.subTest(config=config):
                game = Game(self, config, record=900)
                reach_title(game, self.glyphs)
                begin_game(game, self.glyphs)
                self.assertLess(self.level(game, 0.4), SILENT, "music with BGM 0")
                press = game.audio_mark()
                game.press("x")
                game.wait_audio(press + game.seconds(0.4))
                jump = game.audio_rms(press, press + game.seconds(0.4))
                if jump_heard:
                    self.assertGreater(jump, HEARD, "the jump was not heard")
                else:
                    self.assertLess(jump, SILENT, "an effect was heard with SOUND off")
                game.press("Escape")
                game.press("F4")
                self.assertEqual(game.wait_exit(), 0)

    def test_sound_and_music_volume_scale_what_is_heard(self):
        def jump(config):
            """RMS of a whole jump sound (0.2 s), with no music under it."""
            game = Game(self, dict(config, BGM=0), record=900)
            reach_title(game, self.glyphs)
            begin_game(game, self.glyphs)
            press = game.audio_mark()
            game.press("x")
            game.wait_audio(press + game.seconds(0.6))
            heard = game.audio_rms(press, press + game.seconds(0.6))
            game.press("Escape")
            game.press("F4")
            self.assertEqual(game.wait_exit(), 0)
            return heard

        def music(config):
            """RMS of the first second of the music, with no effect over it."""
            game = Game(self, dict(config, SOUND=0), record=900)
            reach_title(game, self.glyphs)
            begin = game.audio_mark()
            begin_game(game, self.glyphs)
            game.wait_audio(begin + game.seconds(1.3))
            heard = game.audio_rms(begin + game.seconds(0.3), begin + game.seconds(1.3))
            game.press("Escape")
            game.press("F4")
            self.assertEqual(game.wait_exit(), 0)
            return heard

        for measure, key in ((jump, "SoundVolume"), (music, "MusicVolume")):
            with self.subTest(key=key):
                full = measure({})
                self.assertGreater(full, HEARD)
                self.assertAlmostEqual(measure({key: 100}) / full, 1.0, delta=0.15)
                self.assertAlmostEqual(measure({key: 50}) / full, 0.5, delta=0.1)
                self.assertLess(measure({key: 0}), SILENT)


if __name__ == "__main__":
    unittest.main()
