"""The browser build in Debian's Firefox ESR: the title, a run to the game over
and its record kept over a reload, played by tests/web/firefox/smoke.mjs
through puppeteer-core over WebDriver BiDi (Debian has no geckodriver), over
a loopback server of the test's own."""

import os
import shutil
import subprocess
import unittest

from browser import GAME_DIR, ROOT, Server

FIREFOX_TESTS = ROOT / "tests" / "web" / "firefox"
CANNOT_START = 3  # smoke.mjs's exit status where Firefox does not start


class FirefoxTest(unittest.TestCase):
    def missing(self, reason):
        """Where Firefox or puppeteer-core is missing the test is skipped, but
        not in CI, where ./test.sh installs both."""
        if os.environ.get("CI") == "true":
            self.fail(reason)
        self.skipTest(reason)

    def test_the_title_a_run_and_its_record_kept_over_a_reload(self):
        firefox = os.environ.get("VINDREL_FIREFOX") or shutil.which("firefox-esr")
        if not firefox:
            self.missing("Firefox ESR could not start: firefox-esr is not on PATH "
                         "(apt-get install firefox-esr, or set VINDREL_FIREFOX)")
        node = shutil.which("node")
        if not node:
            self.missing("node is not on PATH (apt-get install nodejs)")
        if not (FIREFOX_TESTS / "node_modules" / "puppeteer-core").is_dir():
            self.missing(f"puppeteer-core is not installed: run npm ci in {FIREFOX_TESTS}")

        server = Server()
        self.addCleanup(server.close)
        ran = subprocess.run([node, str(FIREFOX_TESTS / "smoke.mjs"), server.url, str(GAME_DIR)],
                             env={**os.environ, "VINDREL_FIREFOX": firefox},
                             capture_output=True, text=True, timeout=300)
        said = (ran.stdout + ran.stderr).strip()
        if ran.returncode == CANNOT_START:
            self.missing(said)
        self.assertEqual(ran.returncode, 0, said)


if __name__ == "__main__":
    unittest.main()
