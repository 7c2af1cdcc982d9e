"""The page around the game in Debian's chromium: the game fitted to any
window by the desktop's rule, never cut off or scrolled; its files, the music
among them after the first frame, and one loading line for them; the end of
the game with a way back; the game's folder under a name of its own, with the
files of the former name's kept."""

import shutil
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from browser import GAME_DIR, WEB_DIR, Browser, PageCase, Server
from selenium.webdriver.common.keys import Keys

from glyphs import game_over_shown, play_clock, shows_record
from x11 import wait_for

DEFAULT_RECORD = 600  # frames, with no score.dat
SEEDED_RECORD = 100
# Without a key the figure runs right from x 320 and leaves the field in play frame 162.
RUN_FRAMES = 162


def title_picture_part(shot):
    """The part of the title's picture (its lit pixels, every 8th of a row
    and a column) that the shot shows as the picture file has it."""
    bmp = (GAME_DIR / "title" / "1.bmp").read_bytes()
    seen = matched = 0
    for y in range(0, 480, 8):
        for x in range(0, 640, 8):
            at = 54 + ((479 - y) * 640 + x) * 3
            blue, green, red = bmp[at:at + 3]
            if max(red, green, blue) < 12:
                continue
            seen += 1
            matched += all(abs(a - b) <= 6 for a, b in zip(shot.pixel(x, y), (red, green, blue)))
    return matched / seen


class PageTest(PageCase):
    def wait_title(self, record=DEFAULT_RECORD, browser=None):
        browser = browser or self.browser
        browser.key_down("z")  # skips the logo
        try:
            browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
            browser.wait_picture(lambda s: shows_record(s, record, self.glyphs), 30,
                                 "the title")
        finally:
            browser.key_up("z")
        browser.wait_frames(6)  # the title waits for button 1 to be seen up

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
                self.assertTrue(shows_record(self.browser.canvas_shot(), DEFAULT_RECORD,
                                             self.glyphs))

    def test_one_loading_line_for_all_files_then_the_music_after_the_first_frame(self):
        browser = self.browser
        # A slow link, for the line to be seen on its way.
        browser.throttle(4, 40)
        browser.open(self.server.url)
        seen = set()

        def started():
            line, shown, part, running = browser.script(
                "var bar = document.getElementById('loading');"
                "return [document.getElementById('status').textContent,"
                " bar.offsetParent !== null, bar.value, !!Module.calledRun];")
            if not running:
                seen.add((line.split(" % ")[0], shown, part))
            return running
        wait_for(started, 30, interval=0.02, what="the game's start")
        lines = sorted(seen, key=lambda s: s[2])
        # Seen filling on the page, in one line and one bar for all the files.
        loading = [s for s in lines if s[0].startswith("Loading the game… ") and s[1]]
        self.assertGreaterEqual(len({s[2] for s in loading if 0 < s[2] < 1}), 2, lines)
        self.assertEqual(len({s[0] for s in lines if "Downloading" in s[0]}), 0, lines)
        self.wait_title()
        self.assertEqual(browser.script("return document.getElementById('status').textContent;"),
                         "")
        self.assertFalse(browser.script(
            "return document.getElementById('loading').offsetParent !== null;"))
        # The music came after the program's data, as a file of its own, and
        # is in the game's folder whole.
        browser.wait_script("return vindrelPage.musicFetched === true;", 30, "the music")
        paths = [path for path, _ in self.server.answered]
        self.assertLess(paths.index("/vindrel.data"), paths.index("/data/bgm01.ogg"))
        self.assertEqual(browser.read_file("/data/bgm01.ogg"),
                         (GAME_DIR / "data" / "bgm01.ogg").read_bytes())
        # Nothing the page asked for was missing (the icon among them); the
        # offline copy took the files the page had loaded ("not modified").
        self.assertEqual([a for a in self.server.answered if a[1] not in (200, 304)], [])
        browser.wait_script("return navigator.serviceWorker.controller !== null;", 20,
                            "the offline copy")
        fetched = [path for path, code in self.server.answered if code == 200]
        self.assertEqual(len(fetched), len(set(fetched)), "a file sent twice")

    def test_the_title_waits_for_its_late_picture_and_shows_on_black_without_it(self):
        # (how the server answers for the picture, whether the title shows it)
        for answer, shown in (("late", True), ("refused", False)):
            with self.subTest(answer=answer):
                server = Server()
                self.addCleanup(server.close)
                if answer == "refused":
                    server.refused.add("/title/1.bmp")
                else:
                    gate = server.hold("/title/1.bmp")
                browser = Browser()
                self.addCleanup(browser.close)
                browser.open(server.url)
                browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
                browser.key_down("z")  # skips the logo from its 70th frame on
                if answer == "late":
                    # Far past the skip, the logo stands until the picture is in.
                    browser.wait_frames(150)
                    self.assertFalse(shows_record(browser.canvas_shot(), DEFAULT_RECORD,
                                                  self.glyphs))
                    gate.set()
                browser.wait_picture(lambda s: shows_record(s, DEFAULT_RECORD, self.glyphs), 30,
                                     "the title")
                browser.key_up("z")
                # The frame that leaves the logo draws the title before the
                # title has loaded its picture, as on the desktop.
                browser.wait_frames(6)
                part = title_picture_part(browser.canvas_shot())
                if shown:
                    self.assertGreater(part, 0.9)
                else:
                    self.assertLess(part, 0.1)
                # The music comes all the same.
                browser.wait_script("return vindrelPage.musicFetched === true;", 30, "the music")

    def test_escape_on_the_title_in_full_screen_leaves_it_and_offers_to_play_again(self):
        browser = self.browser
        browser.open(self.server.url)
        self.wait_title()
        browser.tap(Keys.F11)
        browser.wait_script("return document.fullscreenElement !== null;", 5, "full screen")
        browser.tap(Keys.ESCAPE)
        browser.wait_script("return document.fullscreenElement === null &&"
                            " !document.getElementById('again').hidden;", 10,
                            "the page again, with Play again")
        browser.driver.find_element("id", "again").click()
        self.wait_title()

    def test_the_records_of_the_former_folder_name_are_kept(self):
        # A player's record from a page that kept its folder in '/save'.
        browser = self.browser
        browser.open(self.server.url)
        self.wait_title()
        browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1], record = arguments[0];
            FS.mkdir('/save');
            FS.mount(IDBFS, {}, '/save');
            FS.writeFile('/save/score.dat', new Uint8Array(record));
            FS.syncfs(false, function () {
              Object.keys(IDBFS.dbs).forEach(function (name) { IDBFS.dbs[name].close(); });
              var gone = indexedDB.deleteDatabase(vindrelPage.saveFolder);
              gone.onsuccess = gone.onerror = function () { done(); };
            });""", list(struct.pack("<I", SEEDED_RECORD)))
        browser.open(self.server.url)
        self.wait_title(SEEDED_RECORD)
        self.assertEqual(browser.read_saved_file("score.dat"), struct.pack("<I", SEEDED_RECORD))
        # Kept in the new folder's storage: there after another reload too.
        browser.open(self.server.url)
        self.wait_title(SEEDED_RECORD)

    def test_the_better_record_of_two_tabs_stands_and_shows_on_the_other_tabs_title(self):
        browser = self.browser
        browser.open(self.server.url)
        self.wait_title()
        browser.write_saved_file("score.dat", struct.pack("<I", SEEDED_RECORD))
        browser.open(self.server.url)
        self.wait_title(SEEDED_RECORD)
        # The second tab runs straight off the field: a record of 162 frames.
        first = browser.new_tab()
        browser.open(self.server.url)
        self.wait_title(SEEDED_RECORD)
        syncs = browser.script("return vindrelPage.syncsDone;")
        browser.tap("z")
        browser.wait_picture(game_over_shown, 15, "the second tab's game over")
        browser.wait_script(f"return vindrelPage.syncsDone > {syncs};", 10, "the record stored")
        second_run = struct.unpack("<I", browser.read_saved_file("score.dat"))[0]
        self.assertEqual(second_run, RUN_FRAMES)
        # The first tab, on its title all along, shows it.
        browser.driver.switch_to.window(first)
        browser.wait_picture(lambda s: shows_record(s, RUN_FRAMES, self.glyphs), 10,
                             "the other tab's record on the title")
        # Its own run turns up early and leaves the field sooner: no record
        # beside the other tab's, and nothing of it is saved.
        browser.tap("z")
        browser.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 10, 5, "the run")
        browser.tap("z")
        shot = browser.wait_picture(game_over_shown, 15, "the first tab's game over")
        self.assertLess(play_clock(shot, self.glyphs), RUN_FRAMES)
        self.assertGreater(play_clock(shot, self.glyphs), SEEDED_RECORD)
        browser.tap("z")
        self.wait_title(RUN_FRAMES)
        browser.open(self.server.url)
        self.wait_title(RUN_FRAMES)
        replay = browser.read_saved_file("score.rpl")
        self.assertIsNotNone(replay)
        self.assertEqual(struct.unpack("<I", browser.read_saved_file("score.dat"))[0], RUN_FRAMES)

    def test_after_one_visit_the_game_starts_and_plays_with_no_server(self):
        server = Server()
        self.addCleanup(server.close)
        browser = self.browser
        browser.open(server.url)
        self.wait_title()
        manifest = browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            fetch('manifest.webmanifest').then(function (r) { return r.json(); }).then(done);""")
        self.assertEqual(manifest["display"], "fullscreen")
        self.assertEqual(manifest["orientation"], "landscape")
        sizes = {(icon["sizes"], icon["purpose"]) for icon in manifest["icons"]}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")},
                             sizes)
        # The worker has kept every file of this build.
        browser.wait_script("""
            return navigator.serviceWorker.controller !== null &&
                   navigator.serviceWorker.controller.state === 'activated';""", 20,
                            "the service worker in charge")
        browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            caches.has('vindrel-' + vindrelBuild.version).then(function (kept) {
              if (kept) done();
            });""")
        server.close()
        # The server is gone: the reload is the worker's alone, the title has
        # its picture, and a run plays.
        browser.open(server.url)
        self.wait_title()
        self.assertGreater(title_picture_part(browser.canvas_shot()), 0.9)
        browser.tap("z")
        browser.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 30, 10,
                             "a run, offline")
        browser.wait_script("return vindrelPage.musicFetched === true;", 10, "the music")

    def test_a_first_visit_takes_the_browsers_language_and_names_the_keys_in_it(self):
        # (the browser's languages, Language then, the line under the game)
        cases = (("ja,en-US", 0, "回転：Z／スペース"), ("en-GB,ja", 1, "Turn: Z or Space"),
                 ("de-DE,de", 1, "Turn: Z or Space"))
        for languages, language, line in cases:
            with self.subTest(languages=languages):
                browser = Browser(languages=languages)
                self.addCleanup(browser.close)
                self.assertEqual(browser.script("return navigator.languages.join(',');"),
                                 languages)
                browser.open(self.server.url)
                browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
                self.assertEqual(browser.read_saved_file("config.ini"),
                                 b"[CONFIG]\nLanguage=%d\n" % language)
                self.assertTrue(browser.script(
                    "return document.getElementById('keys').textContent;").startswith(line))
                # A config.ini of the player's own is left as it is.
                browser.write_saved_file("config.ini", b"[CONFIG]\nLanguage=%d\n" % (1 - language))
                browser.open(self.server.url)
                browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
                self.assertEqual(browser.read_saved_file("config.ini"),
                                 b"[CONFIG]\nLanguage=%d\n" % (1 - language))
                # The language changed on the settings screen (its first line)
                # changes the line under the game at once.
                keys = "return document.getElementById('keys').textContent;"
                self.assertFalse(browser.script(keys).startswith(line))
                self.wait_title(browser=browser)
                browser.tap(Keys.TAB)
                browser.wait_frames(5)
                browser.tap(Keys.ARROW_RIGHT)
                browser.wait_script(keys[:-1] + ".startsWith(%r);" % line, 5,
                                    "the line under the game in the language chosen")

    def test_a_phone_plays_a_whole_run_by_touch_and_the_run_replays_the_same(self):
        # The on-screen buttons are the game's buttons, whichever keys [KEYS]
        # gives those; the line under the game names the keys they have.
        # (config.ini's [KEYS], the line's start)
        cases = ((b"", "Turn: Z or Space · Jump: X or Return · "),
                 (b"[KEYS]\nButton1=A\nButton2=S\n", "Turn: A or Space · Jump: S or Return · "))
        browser = self.browser
        browser.open(self.server.url)
        self.wait_title()
        browser.emulate_viewport(844, 390, mobile=True, touch=True)
        for keys, line in cases:
            with self.subTest(keys=keys):
                browser.write_saved_file("config.ini", b"[CONFIG]\nLanguage=1\n" + keys)
                self.play_a_run_by_touch(line)

    def play_a_run_by_touch(self, line):
        browser = self.browser
        browser.write_saved_file("score.dat", struct.pack("<I", SEEDED_RECORD))
        browser.open(self.server.url)
        shown = "return !document.getElementById('touch').hidden;"
        self.assertTrue(browser.script(shown), "the touch buttons on a touch screen")
        # A finger on the game skips the logo; a tap starts the run.
        browser.wait_script("return !!Module.calledRun;", 15, "the game's start")
        keys_line = browser.script("return document.getElementById('keys').textContent;")
        self.assertTrue(keys_line.startswith(line), keys_line)
        browser.touch("canvas", True)
        browser.wait_picture(lambda s: shows_record(s, SEEDED_RECORD, self.glyphs), 30,
                             "the title")
        browser.touch("canvas", False)
        browser.wait_frames(6)
        syncs = browser.script("return vindrelPage.syncsDone;")
        browser.touch_tap("canvas")
        browser.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 20, 10, "the run")
        pause_shown = ("return getComputedStyle(document.getElementById('touch-pause'))"
                       ".visibility === 'visible';")
        browser.wait_script(pause_shown, 5, "the pause button during the run")
        # Up by the turn button, a jump by the jump button: off the field
        # sooner than straight on.
        browser.touch_tap("touch-turn")
        browser.touch_tap("touch-jump")
        shot = browser.wait_picture(game_over_shown, 15, "the game over")
        frames = play_clock(shot, self.glyphs)
        self.assertGreater(frames, SEEDED_RECORD)
        self.assertLess(frames, RUN_FRAMES)
        browser.wait_script(f"return vindrelPage.syncsDone > {syncs};", 10, "the record stored")
        # The page asks the game ten times a second whether a run is on.
        pause_hidden = pause_shown.replace("'visible'", "'hidden'")
        browser.wait_script(pause_hidden, 5, "the pause button gone with the run")
        # A tap leaves the game-over screen for the title with the new record.
        browser.touch_tap("canvas")
        browser.wait_picture(lambda s: shows_record(s, frames, self.glyphs), 10,
                             "the title with the run's record")
        replay = browser.read_saved_file("score.rpl")
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "score.rpl"
            path.write_bytes(replay)
            verified = subprocess.run([str(GAME_DIR / "vindrel"), "--verify", str(path)],
                                      capture_output=True, text=True, timeout=60)
        self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)
        self.assertIn("ended as recorded", verified.stdout)
        # A key hides the buttons; the next touch brings them back.
        browser.tap(Keys.SHIFT)
        browser.wait_script("return document.getElementById('touch').hidden;", 5,
                            "the buttons hidden")
        browser.touch_tap("keys")
        browser.wait_script(shown, 5, "the buttons back")

    def test_a_new_build_replaces_the_offline_copy_whole_and_says_so_once(self):
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "web"
            shutil.copytree(WEB_DIR, page)
            server = Server(page)
            self.addCleanup(server.close)
            browser = self.browser
            browser.open(server.url)
            self.wait_title()
            browser.wait_script("return navigator.serviceWorker.controller !== null;", 20,
                                "the offline copy")
            old = browser.script("return vindrelBuild.version;")
            # The next build: another version, and its files (build.js with it)
            # all served anew.
            build = page / "build.js"
            build.write_text(build.read_text().replace(old, "0123456789abcdef"))
            (page / "build.js.gz").unlink()
            note = "return document.getElementById('update-note').textContent;"
            browser.open(server.url)
            browser.wait_script(note.replace("return ", "return !!"), 20, "the word of it")
            self.assertEqual(browser.script(note), "A new version of the game is ready: it "
                             "starts with the next load of the page.")
            # The tab still runs the old build's files, all of them.
            self.assertEqual(browser.script("return vindrelBuild.version;"), old)
            # With no tab on the old build, the new one takes over, whole.
            browser.open("about:blank")
            browser.open(server.url)
            browser.wait_script("return vindrelBuild.version === '0123456789abcdef';", 20,
                                "the new build")
            kept = browser.driver.execute_async_script("""
                var done = arguments[arguments.length - 1];
                caches.keys().then(done);""")
            self.assertEqual(kept, ["vindrel-0123456789abcdef"])
            self.assertEqual(browser.script(note), "")


if __name__ == "__main__":
    unittest.main()
