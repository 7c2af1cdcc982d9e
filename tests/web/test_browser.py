"""The browser build as a player meets it in Debian's chromium: the logo, the
title with its record line, a run started with Z that ends on the game-over
clock, a record that is still on the title after a reload, its replay, and
runs recorded on the desktop replaying to the same frame digests."""

import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from browser import FIXTURES, GAME_DIR, Browser, Server, font

from glyphs import game_over_shown, play_clock, record_line, shows_record
from x11 import load_bmp, region_difference

DEFAULT_RECORD = 600  # frames, with no score.dat
SEEDED_RECORD = 100
# Without a key the figure runs right from x 320 and leaves the field in play frame 162.
RUN_FRAMES = 162
LOGO_REST_Y = 138
REPLAY_LABEL = (584, 4)


class BrowserTest(unittest.TestCase):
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

    def title_with(self, record, skip_logo=True):
        """Waits for the title with `record` on its record line; Z held skips the logo."""
        if skip_logo:
            self.browser.key_down("z")
        try:
            return self.browser.wait_picture(lambda s: shows_record(s, record, self.glyphs), 15,
                                             "the title with " + record_line(record))
        finally:
            if skip_logo:
                self.browser.key_up("z")
            time.sleep(0.2)  # the title waits for button 1 to be seen up

    def replay_label(self, shot):
        yellow = lambda rgb: rgb[0] >= 160 and rgb[1] >= 160
        return self.glyphs.read(shot, *REPLAY_LABEL, 6, large=False, lit=yellow) == "REPLAY"

    def run_to_game_over(self, replay):
        """Waits for the run to end: the game-over screen with its clock standing at the run's end."""
        def ended(shot):
            return (game_over_shown(shot) and play_clock(shot, self.glyphs) == RUN_FRAMES
                    and self.replay_label(shot) == replay)
        self.browser.wait_picture(ended, 15, f"the game over at {RUN_FRAMES} frames")

    def wait_saved(self, syncs_before):
        self.browser.wait_script(f"return vindrelPage.syncsDone > {syncs_before};", 10,
                                 "the save in the browser's storage")

    def test_logo_then_the_title_with_the_record_line(self):
        logo = load_bmp(GAME_DIR / "data" / "logo.bmp")
        self.browser.open(self.server.url)
        self.browser.wait_picture(lambda s: region_difference(s, logo, 0, LOGO_REST_Y) < 8, 15,
                                  "the logo at its resting place")
        self.title_with(DEFAULT_RECORD, skip_logo=False)

    def test_a_record_set_in_one_visit_is_on_the_title_after_a_reload_and_replays(self):
        browser = self.browser
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        # A record the run beats, put in the game's folder as the desktop tests do.
        browser.write_saved_file("score.dat", struct.pack("<I", SEEDED_RECORD))
        browser.open(self.server.url)
        self.title_with(SEEDED_RECORD)

        syncs = browser.script("return vindrelPage.syncsDone;")
        browser.tap("z")
        browser.wait_picture(lambda s: play_clock(s, self.glyphs) is not None, 5, "the play scene")
        self.run_to_game_over(replay=False)
        self.wait_saved(syncs)
        browser.tap("z")
        self.title_with(RUN_FRAMES, skip_logo=False)

        browser.open(self.server.url)
        self.title_with(RUN_FRAMES)
        self.assertEqual(browser.read_file("/save/score.dat"), struct.pack("<I", RUN_FRAMES))
        replay = browser.read_file("/save/score.rpl")
        self.assertIsNotNone(replay, "no score.rpl beside the record")

        # Button 2 on the title plays the record's replay.
        browser.tap("x")
        browser.wait_picture(self.replay_label, 5, "the replay playing")
        self.run_to_game_over(replay=True)

        # The browser's replay checks out on the desktop, frame digest by frame digest.
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "score.rpl"
            path.write_bytes(replay)
            verified = subprocess.run([str(GAME_DIR / "vindrel"), "--verify", str(path)],
                                      capture_output=True, text=True, timeout=60)
        self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)

    def test_config_ini_in_the_browsers_storage_is_read_at_start(self):
        fps_text = lambda shot: self.glyphs.read(shot, 580, 470, 4, large=False) == "FPS:"
        self.browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        self.assertFalse(fps_text(self.browser.canvas_shot()))
        self.browser.write_saved_file("config.ini", b"[CONFIG]\nFPS=1 ; the frame rate\n")
        self.browser.open(self.server.url)
        self.browser.wait_picture(fps_text, 10, "the frame rate that config.ini asks for")

    def test_runs_recorded_on_the_desktop_give_the_same_frame_digests_in_the_browser(self):
        for name in sorted(p.name for p in (FIXTURES / "replay").glob("*.rpl")):
            with self.subTest(run=name):
                self.browser.open(self.server.url + "test-pages/verify.html?run=" + name)
                self.browser.wait_script("return window.verifyExit !== undefined;", 60,
                                         "the --verify run's end")
                output = self.browser.script("return window.verifyOutput.join('\\n');")
                self.assertEqual(self.browser.script("return window.verifyExit;"), 0, output)
                self.assertIn("ended as recorded", output)


if __name__ == "__main__":
    unittest.main()
