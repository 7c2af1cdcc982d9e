"""The browser build as a player meets it in Debian's chromium: the logo, the
title with its record line, a run started with Z that ends on the game-over
clock, a record that is still on the title after a reload, its replay and its
download, config.ini from the browser's storage and a setting saved there by the
settings screen, sound after the first key,
full screen, full screen that config.ini asks for kept at 60 frames a second
on a faster display, the software renderer where WebGL draws on the CPU, a
run paused in a background tab, pads through the browser's Gamepad API (one
there from the start plays a whole run alone, others are plugged in and out
while the game runs, one in a layout of its own has two buttons), and runs
recorded on the desktop replaying to the same frame digests."""

import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from browser import (FIXTURES, GAME_DIR, PAD_A, PAD_BACK, PAD_START, ActionChains, Browser,
                     PageCase)
from selenium.webdriver.common.keys import Keys

from glyphs import (frame_rate, frame_rates, game_over_shown, play_clock, record_line,
                    shows_record)
from x11 import load_bmp, region_difference, wait_for

DEFAULT_RECORD = 600  # frames, with no score.dat
SEEDED_RECORD = 100
# Without a key the figure runs right from x 320 and leaves the field in play frame 162.
RUN_FRAMES = 162
LOGO_REST_Y = 138
REPLAY_LABEL = (584, 4)


class BrowserTest(PageCase):
    def title_with(self, record, skip_logo=True):
        """Waits for the title with `record` on its record line; Z held skips the logo."""
        if skip_logo:
            self.browser.key_down("z")
        try:
            shot = self.browser.wait_picture(lambda s: shows_record(s, record, self.glyphs), 15,
                                             "the title with " + record_line(record))
        finally:
            if skip_logo:
                self.browser.key_up("z")
        self.browser.wait_frames(6)  # the title waits for button 1 to be seen up
        return shot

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

    def wait_game_ended(self):
        self.browser.wait_script("return document.getElementById('status').textContent"
                                 ".indexOf('The game has ended') === 0;", 5, "the end of the game")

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
        self.assertEqual(browser.read_saved_file("score.dat"), struct.pack("<I", RUN_FRAMES))
        replay = browser.read_saved_file("score.rpl")
        self.assertIsNotNone(replay, "no score.rpl beside the record")

        # Button 2 on the title plays the record's replay.
        browser.tap("x")
        browser.wait_picture(self.replay_label, 5, "the replay playing")
        self.run_to_game_over(replay=True)

        # The page's link downloads it, and the desktop game checks it frame
        # digest by frame digest.
        with tempfile.TemporaryDirectory() as folder:
            browser.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                           {"behavior": "allow", "downloadPath": folder})
            browser.driver.find_element("id", "download-replay").click()
            path = Path(folder) / "score.rpl"
            wait_for(lambda: path.exists() and path.stat().st_size >= len(replay), 10,
                     what="the downloaded score.rpl")
            self.assertEqual(path.read_bytes(), replay)
            verified = subprocess.run([str(GAME_DIR / "vindrel"), "--verify", str(path)],
                                      capture_output=True, text=True, timeout=60)
        self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)

    def test_sound_starts_with_the_first_key_and_the_browsers_keys_are_the_games(self):
        browser = self.browser
        browser.open(self.server.url)
        audio = "return Module.SDL2.audioContext.state;"
        browser.wait_script("return !!(Module.SDL2 && Module.SDL2.audioContext);", 15,
                            "the game's sound")
        self.assertEqual(browser.script(audio), "suspended")
        self.title_with(DEFAULT_RECORD)
        self.assertEqual(browser.script(audio), "running")

        # Full screen by F11, Alt+Enter and the page's button, each back again.
        shown = "return document.fullscreenElement ? document.fullscreenElement.id : null;"
        alt_enter = lambda: ActionChains(browser.driver).key_down(Keys.ALT).key_down(
            Keys.ENTER).key_up(Keys.ENTER).key_up(Keys.ALT).perform()
        button = lambda: browser.driver.find_element("id", "full-screen").click()
        for name, toggle in (("F11", lambda: browser.tap(Keys.F11)), ("Alt+Enter", alt_enter),
                             ("the button", button)):
            with self.subTest(toggle=name):
                toggle()
                browser.wait_script("return document.fullscreenElement !== null;", 5,
                                    "full screen")
                self.assertEqual(browser.script(shown), "canvas")
                browser.tap(Keys.F11)
                browser.wait_script("return document.fullscreenElement === null;", 5,
                                    "the page again")
        # Those keys were the page's: the title is still there, no run started.
        self.title_with(DEFAULT_RECORD, skip_logo=False)

        # Keys the browser would act on reach the game instead: Space, which
        # would scroll the page, is button 1 and starts a run.
        browser.script("window.addEventListener('keydown', function (e) {"
                       " window.lastKeyTaken = e.defaultPrevented; });")
        for key in (Keys.F4, Keys.SPACE):
            browser.script("window.lastKeyTaken = null;")
            browser.tap(key)
            self.assertIs(browser.script("return window.lastKeyTaken;"), True, key)
        browser.wait_picture(lambda s: play_clock(s, self.glyphs) is not None, 5,
                             "the run that Space started")
        self.run_to_game_over(replay=False)

        # Escape on the title ends the program, as on the desktop; the page says so.
        browser.tap(Keys.SPACE)
        self.title_with(DEFAULT_RECORD, skip_logo=False)
        browser.tap(Keys.ESCAPE)
        self.wait_game_ended()

    def test_a_run_pauses_while_its_tab_is_in_the_background(self):
        browser = self.browser
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        browser.tap("z")
        browser.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 20, 5, "the run")
        game_tab = browser.driver.current_window_handle
        browser.driver.switch_to.new_window("tab")
        time.sleep(2)
        browser.driver.switch_to.window(game_tab)
        browser.wait_frames(20)
        before = play_clock(browser.canvas_shot(), self.glyphs)
        browser.wait_frames(60)
        # Paused, as on focus loss: the clock stands, and the run did not race
        # through the time away (it would have left the field by frame 162).
        self.assertIsNotNone(before)
        self.assertLess(before, RUN_FRAMES)
        self.assertEqual(play_clock(browser.canvas_shot(), self.glyphs), before)

    def test_config_ini_in_the_browsers_storage_is_read_at_start(self):
        fps_text = lambda shot: self.glyphs.read(shot, 580, 470, 4, large=False) == "FPS:"
        self.browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        self.assertFalse(fps_text(self.browser.canvas_shot()))
        self.browser.write_saved_file("config.ini", b"[CONFIG]\nFPS=1 ; the frame rate\n")
        self.browser.open(self.server.url)
        self.browser.wait_picture(fps_text, 10, "the frame rate that config.ini asks for")

    def test_a_setting_changed_on_the_settings_screen_is_there_after_a_reload(self):
        browser = self.browser
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        line = lambda n: 64 + 30 * n
        arrows = lambda shot, n: (self.glyphs.read(shot, 376, line(n), 1) == "<"
                                  and self.glyphs.read(shot, 600, line(n), 1) == ">")
        browser.tap(Keys.TAB)
        shot = browser.wait_picture(lambda s: arrows(s, 1), 5, "the settings screen")
        # The page decides the window: no window scale or full screen, so the
        # line after the pause on focus loss goes back to the title.
        self.assertTrue(arrows(shot, 7))
        self.assertFalse(arrows(shot, 8))
        syncs = browser.script("return vindrelPage.syncsDone;")
        # The page wrote the browser's language on this first visit; each
        # change adds its own line and leaves that one as it was.
        before = browser.read_saved_file("config.ini")
        self.assertTrue(before.startswith(b"[CONFIG]\nLanguage="), before)
        # A click on the arrow right of the frame rate's line.
        canvas = browser.driver.find_element("id", "canvas")
        width, height = canvas.size["width"], canvas.size["height"]
        ActionChains(browser.driver).move_to_element_with_offset(
            canvas, int((606 - 320) * width / 640), int((line(6) + 4 - 240) * height / 480)).click(
            ).perform()
        self.wait_saved(syncs)
        self.assertEqual(browser.read_saved_file("config.ini"), before + b"FPS=1\n")
        # A finger on the arrow right of the ball marks' line: one step, not a
        # second one from the mouse the browser or SDL makes of the finger.
        syncs = browser.script("return vindrelPage.syncsDone;")
        left, top = browser.script("var r = document.getElementById('canvas')"
                                   ".getBoundingClientRect(); return [r.left, r.top];")
        finger = {"x": left + 606 * width / 640, "y": top + (line(5) + 4) * height / 480}
        browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                       {"type": "touchStart", "touchPoints": [finger]})
        browser.wait_frames(3)
        browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                       {"type": "touchEnd", "touchPoints": []})
        self.wait_saved(syncs)
        browser.wait_frames(10)
        self.assertEqual(browser.read_saved_file("config.ini"), before + b"FPS=1\nBallMarks=1\n")
        browser.open(self.server.url)
        self.browser.wait_picture(lambda s: self.glyphs.read(s, 580, 470, 4, large=False) == "FPS:",
                                  10, "the frame rate the settings screen saved")

    def test_full_screen_asked_to_wait_for_the_retrace_keeps_60_frames_on_a_faster_display(self):
        # The browser has no display mode to switch to, nor a retrace to count
        # game frames on: the frame clock paces the game on a 144 Hz display
        # too, and a screen of the picture's own size is no reason to refuse.
        browser = self.browser
        browser.emulate_screen(640, 480)
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        browser.write_saved_file("config.ini", b"[CONFIG]\nFullScreen=1\nVSYNC_WAIT=1\nFPS=1\n")
        browser.animation_frames_at(144)
        browser.open(self.server.url)
        browser.wait_script("return window.animationFramesRun > 0 ||"
                            " document.getElementById('notice').style.display === 'block';", 15,
                            "the game's first animation frame")
        self.assertEqual(browser.script("return document.getElementById('notice-text').textContent;"),
                         "")
        browser.wait_picture(lambda s: frame_rate(s, self.glyphs) == 60, 15, "FPS:60")
        frames_before, started = browser.script("return window.animationFramesRun;"), time.monotonic()
        rates = frame_rates(browser.canvas_shot, self.glyphs, 3)
        animation_rate = ((browser.script("return window.animationFramesRun;") - frames_before)
                          / (time.monotonic() - started))
        # Well above 60, or the counter could not tell a paced game from one
        # that runs a frame in every animation frame.
        self.assertGreater(animation_rate, 90)
        self.assertLessEqual(max(rates), 61, f"{animation_rate:.0f} animation frames a second")

    def test_displays_slower_than_the_game_keep_60_game_frames_a_second(self):
        # Two game frames in one animation frame where both are due: a run
        # on a 30 Hz display (a browser's energy saver) or a 50 Hz one plays
        # at the game's own speed.
        for hz in (30, 50):
            with self.subTest(display=f"{hz} Hz"):
                browser = Browser()
                self.addCleanup(browser.close)
                browser.open(self.server.url)
                browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
                browser.write_saved_file("config.ini", b"[CONFIG]\nFPS=1\n")
                browser.animation_frames_at(hz)
                browser.open(self.server.url)
                browser.wait_picture(lambda s: (frame_rate(s, self.glyphs) or 0) >= 58, 15,
                                     "FPS:60")
                frames_before = browser.script("return window.animationFramesRun;")
                started = time.monotonic()
                rates = frame_rates(browser.canvas_shot, self.glyphs, 3)
                animation_rate = ((browser.script("return window.animationFramesRun;")
                                   - frames_before) / (time.monotonic() - started))
                self.assertLess(animation_rate, hz + 5)
                self.assertGreaterEqual(min(rates), 57, f"{animation_rate:.0f} animation frames a second")
                self.assertLessEqual(max(rates), 61)

    def test_where_webgl_draws_on_the_cpu_the_game_draws_with_the_software_renderer(self):
        # Chromium here has no GPU: its WebGL is SwiftShader, as on a machine
        # without a working GPU driver. The game says so and takes the software
        # renderer, whose picture goes to the canvas through a 2D context.
        browser = self.browser
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        said = [line for line in browser.console() if "using the software renderer" in line]
        self.assertEqual(len(said), 1, browser.console())
        self.assertIn("the browser's WebGL draws on the CPU here (", said[0])
        self.assertIn("SwiftShader", said[0])
        self.assertTrue(browser.script(
            "return document.getElementById('canvas').getContext('2d') !== null;"))
        # HARD_TL=1 asks for WebGL whatever draws it, and gets it.
        browser.write_saved_file("config.ini", b"[CONFIG]\nHARD_TL=1\n")
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        self.assertFalse(browser.script(
            "return document.getElementById('canvas').getContext('2d') !== null;"))

    def test_a_start_up_failure_shows_its_caption_and_text_in_the_page(self):
        self.browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        self.assertEqual(self.browser.script("return document.getElementById('status').textContent;"),
                         "")
        self.browser.write_saved_file("config.ini", b"[CONFIG]\nHARD_TL=7\n")
        self.browser.open(self.server.url)
        self.browser.wait_script(
            "return document.getElementById('notice').style.display === 'block';", 15,
            "the start-up failure's notice")
        notice = self.browser.script(
            "return ['caption', 'text', 'explanation'].map(function (part) {"
            " return document.getElementById('notice-' + part).textContent; });")
        self.assertEqual(notice[:2], ["警告", "DirectSpriteの初期化に失敗(*ﾟДﾟ)∂"])
        self.assertIn("HARD_TL in config.ini is 7", notice[2])
        self.assertFalse(self.browser.script(
            "return document.getElementById('canvas').offsetParent !== null;"))

    def wait_run(self, what):
        self.browser.wait_picture(lambda s: play_clock(s, self.glyphs) is not None, 5, what)

    # A held on into play turns the figure, as Z does, so how long a run
    # lasts depends on how long A is held: these tests wait for its end only.
    def test_a_pad_there_from_the_start_plays_a_whole_run_alone(self):
        browser = self.browser
        browser.fake_pads(plugged=[0])
        browser.open(self.server.url)
        # A held skips the logo, as Z does; SDL takes a button that is down
        # when it first sees the pad for up until it changes, so A goes down
        # once the game runs.
        browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
        browser.pad_button(0, PAD_A, True)
        self.title_with(DEFAULT_RECORD, skip_logo=False)
        browser.pad_button(0, PAD_A, False)
        browser.wait_frames(6)
        browser.pad_button(0, PAD_A, True)
        self.wait_run("the run that the pad's A started")
        browser.pad_button(0, PAD_A, False)
        browser.wait_picture(game_over_shown, 15, "the game over")
        browser.pad_press(0, PAD_START)
        self.title_with(DEFAULT_RECORD, skip_logo=False)
        browser.pad_press(0, PAD_BACK)
        self.wait_game_ended()

    def test_pads_plugged_in_and_out_while_the_game_runs_are_taken_and_dropped(self):
        browser = self.browser
        browser.fake_pads()
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        # A browser shows the page a pad with the first press of one of its
        # buttons: the pad comes with A down, and that press starts the run.
        browser.script("window.testPads.plug(0, 'First pad (STANDARD GAMEPAD)', [arguments[0]]);",
                       PAD_A)
        self.wait_run("the run that the new pad's A started")
        # A is still down as the game-over screen comes, which waits for it to
        # go up: unplugged, the pad lets go of it, and a second pad in the
        # next slot takes the game back to the title with its Start.
        browser.wait_picture(game_over_shown, 15, "the game over")
        browser.script("window.testPads.unplug(0);"
                       "window.testPads.plug(1, 'Second pad (STANDARD GAMEPAD)');")
        browser.wait_frames(6)  # for the screen to see A up before Start goes down
        browser.pad_press(1, PAD_START)
        self.title_with(DEFAULT_RECORD, skip_logo=False)
        # A third one in the first pad's slot ends the game with its Back.
        browser.script("window.testPads.unplug(1);"
                       "window.testPads.plug(0, 'Third pad (STANDARD GAMEPAD)');")
        browser.pad_press(0, PAD_BACK)
        self.wait_game_ended()

    def test_a_pad_the_browser_has_no_layout_for_has_two_buttons_and_no_start_or_back(self):
        browser = self.browser
        browser.fake_pads()
        browser.open(self.server.url)
        self.title_with(DEFAULT_RECORD)
        browser.script("window.testPads.plug(0, 'Own layout pad', [], '');")
        # Its tenth and ninth buttons, Start and Back in the standard layout,
        # neither start a run nor end the game: A does.
        for button in (PAD_START, PAD_BACK):
            browser.pad_press(0, button)
            browser.wait_frames(20)
            self.assertTrue(shows_record(browser.canvas_shot(), DEFAULT_RECORD, self.glyphs),
                            f"the title after the pad's button {button}")
        browser.pad_press(0, PAD_A)
        self.wait_run("the run that the pad's first button started")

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
