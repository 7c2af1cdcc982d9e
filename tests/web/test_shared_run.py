"""A run shared as a link in Debian's chromium: the replay in the page's
fragment plays with "REPLAY" on it and ends saying whether it ended as
recorded, the local record left alone; a link that holds no replay gets a
line that says so, on the page and on the title, and the game as ever."""

import base64
import struct
import unittest

from browser import FIXTURES, PageCase

from glyphs import game_over_shown, shows_record

DEFAULT_RECORD = 600  # frames, with no score.dat
SEEDED_RECORD = 100
REPLAY_LABEL = (584, 4)
# Recorded on the desktop: 260 frames, given up while paused.
SHARED_RUN = FIXTURES / "replay" / "give_up_paused.rpl"
# The title's line on a link that holds no run, orange under the record line.
LINK_LINE = (0, 439, 640, 456)


def says_the_link_holds_no_run(shot):
    orange = lambda rgb: rgb[0] >= 200 and 120 <= rgb[1] <= 200 and rgb[2] <= 110
    return shot.count(LINK_LINE, orange) > 50


def link_code(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


class SharedRunTest(PageCase):
    def text(self, element):
        return self.browser.script(f"return document.getElementById('{element}').textContent;")

    def replay_label(self, shot):
        yellow = lambda rgb: rgb[0] >= 160 and rgb[1] >= 160
        return self.glyphs.read(shot, *REPLAY_LABEL, 6, large=False, lit=yellow) == "REPLAY"

    def open_link(self, code):
        # From another page: a link to the page it is on only moves its fragment.
        self.browser.open("about:blank")
        self.browser.open(self.server.url + "#run=" + code)

    def wait_title(self, record):
        self.browser.key_down("z")  # skips the logo
        try:
            return self.browser.wait_picture(lambda s: shows_record(s, record, self.glyphs), 30,
                                             "the title")
        finally:
            self.browser.key_up("z")

    def test_a_shared_link_plays_the_run_and_says_it_ended_as_recorded(self):
        browser = self.browser
        browser.open(self.server.url)
        self.assertFalse(says_the_link_holds_no_run(self.wait_title(DEFAULT_RECORD)))
        browser.write_saved_file("score.dat", struct.pack("<I", SEEDED_RECORD))
        run = SHARED_RUN.read_bytes()
        self.open_link(link_code(run))
        browser.wait_picture(self.replay_label, 30, "the shared run playing")
        browser.wait_script("return !document.getElementById('again').hidden;", 60,
                            "the shared run's end")
        self.assertEqual(self.text("status"),
                         "The shared run: 260 frames (00:04.20), ended as recorded.")
        self.assertEqual(browser.read_saved_file("score.dat"), struct.pack("<I", SEEDED_RECORD))
        # Play again is the game itself, with the record it had.
        browser.driver.find_element("id", "again").click()
        self.wait_title(SEEDED_RECORD)

    def test_the_record_shared_from_the_page_is_the_records_replay_and_its_copy_plays(self):
        browser = self.browser
        browser.open(self.server.url)
        self.wait_title(DEFAULT_RECORD)
        run = SHARED_RUN.read_bytes()
        browser.write_saved_file("score.rpl", run)
        # The copy to the clipboard, which a page may make once the player lets it.
        browser.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        browser.driver.find_element("id", "share").click()
        link = browser.script("return document.getElementById('share-link').value;")
        self.assertEqual(link, self.server.url + "#run=" + link_code(run))
        browser.wait_script("return document.getElementById('download-note').textContent === "
                            "'Copied the link to the record\\'s run.';", 5, "the link copied")
        copied = browser.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, function (e) { done(String(e)); });")
        self.assertEqual(copied, link)
        # The link copied plays the run.
        browser.open("about:blank")
        browser.open(copied)
        browser.wait_picture(self.replay_label, 30, "the copied link's run playing")

    def test_a_link_that_holds_no_replay_says_so_and_the_game_starts(self):
        run = SHARED_RUN.read_bytes()
        # (what the fragment holds, what the line says of it)
        cases = (("!!not base64!!", "it is not a replay in base64url"),
                 (link_code(b"a foreign file, not a replay"), "/shared.rpl"),
                 (link_code(run[: len(run) // 2]), "/shared.rpl"))
        for code, said in cases:
            with self.subTest(fragment=code[:20]):
                self.open_link(code)
                self.wait_title(DEFAULT_RECORD)
                note = self.text("shared-note")
                self.assertTrue(note.startswith("The link holds no run that the game can play"),
                                note)
                self.assertNotIn("/shared.rpl", note)
                self.assertTrue(note.endswith("; the game starts as ever."), note)
                self.browser.wait_picture(says_the_link_holds_no_run, 5,
                                          "the title's line on the link")
        # The line goes with the run that starts.
        self.browser.wait_frames(6)
        self.browser.tap("z")
        self.browser.wait_picture(game_over_shown, 15, "the run's end")
        self.browser.tap("z")
        shot = self.wait_title(DEFAULT_RECORD)
        self.assertFalse(says_the_link_holds_no_run(shot))


if __name__ == "__main__":
    unittest.main()
