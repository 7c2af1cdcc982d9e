"""The installed game: the layout under a prefix, the launcher and the player's own
folder, the desktop entry, metainfo and manual page, the icons and the window's, the
tarball, and sounds found from any folder."""

import math
import os
import re
import shutil
import stat
import struct
import subprocess
import tempfile
import time
import unittest
import wave
from pathlib import Path

from harness import (GAME_DIR, REPO, Game, argb_pixels, begin_game, font, game_over_shown,
                     needs_display, play_clock, reach_title, record_line, shows_record,
                     window_icon)

BUILD_DIR = Path(os.environ.get("VINDREL_BUILD_DIR") or REPO / "build")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
SILENT = 30    # RMS on the 0..32768 scale, as in test_sound
HEARD = 1000


def scratch(test, prefix):
    folder = Path(tempfile.mkdtemp(prefix=prefix))
    test.addCleanup(shutil.rmtree, folder, True)
    return folder


def install(prefix):
    done = subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(prefix)],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"cmake --install failed: {done.stdout}{done.stderr}")


def without_display(**extra):
    """An environment in which a program that opens a window fails."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(SDL_VIDEODRIVER="x11", **extra)
    return env


def png_size(path):
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", data[16:24])


def rgba(path, size):
    """The picture decoded and scaled by ImageMagick, as RGBA bytes."""
    return subprocess.run(["convert", "-background", "none", str(path), "-resize",
                           f"{size}x{size}!", "-depth", "8", "rgba:-"],
                          capture_output=True, check=True, timeout=30).stdout


def assert_installed_icon(test, game, prefix):
    """The window of the game installed under `prefix` has the 64-pixel icon of the icon
    theme installed beside it, as the game in the build folder has its own."""
    width, height, pixels = window_icon(game.wait_window())
    test.assertEqual((width, height), (64, 64))
    test.assertTrue(pixels == argb_pixels(prefix / "share/icons/hicolor/64x64/apps/vindrel.png"),
                    "the installed game's window has another icon")


def tone_wav(path, seconds, frequency=440, level=0.5):
    """A plain 16-bit mono PCM tone, to tell a file in the current folder by its length."""
    path.parent.mkdir(parents=True, exist_ok=True)
    rate = 44100
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(
            struct.pack("<h", int(level * 32767 * math.sin(2 * math.pi * frequency * i / rate)))
            for i in range(int(seconds * rate))))


class InstallLayoutTest(unittest.TestCase):
    """cmake --install into a scratch prefix: the files, and the tools that check them."""

    @classmethod
    def setUpClass(cls):
        cls.prefix = Path(tempfile.mkdtemp(prefix="vindrel-prefix-"))
        install(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, True)

    def test_layout(self):
        programs, data = self.prefix / "libexec/vindrel", self.prefix / "share/games/vindrel"
        expected = ["games/vindrel", "libexec/vindrel/vindrel", "libexec/vindrel/libvox.so",
                    "share/applications/vindrel.desktop", "share/man/man6/vindrel.6",
                    "share/doc/vindrel/README.md", "share/doc/vindrel/docs/manual.md",
                    "share/doc/vindrel/copyright",
                    "share/icons/hicolor/scalable/apps/vindrel.svg"]
        expected += [f"share/icons/hicolor/{s}x{s}/apps/vindrel.png" for s in ICON_SIZES]
        # Every file of the built game folder's data/ and title/ goes to the data
        # folder, and only there.
        built = sorted(p.relative_to(GAME_DIR) for p in GAME_DIR.glob("*/*") if p.is_file())
        self.assertTrue(built)
        expected += [f"share/games/vindrel/{p}" for p in built]
        for name in expected:
            self.assertTrue((self.prefix / name).is_file(), name)
        for program in ("games/vindrel", "libexec/vindrel/vindrel"):
            self.assertTrue(os.access(self.prefix / program, os.X_OK), program)
        self.assertEqual(sorted(p.relative_to(data) for p in data.glob("**/*") if p.is_file()),
                         built)
        self.assertEqual(sorted(p.name for p in programs.iterdir()), ["libvox.so", "vindrel"])
        self.assertFalse((self.prefix / "lib").exists())
        self.assertIn(f'Exec="{self.prefix}/games/vindrel"',
                      (self.prefix / "share/applications/vindrel.desktop").read_text())

    def metainfo(self):
        """The one metainfo file, named by the id it holds."""
        files = list((self.prefix / "share/metainfo").iterdir())
        self.assertEqual(len(files), 1, files)
        cid = re.search(r"<id>([^<]+)</id>", files[0].read_text()).group(1)
        self.assertEqual(files[0].name, f"{cid}.metainfo.xml")
        return files[0]

    def test_desktop_entry_metainfo_and_manual_page_pass_their_checks(self):
        desktop = self.prefix / "share/applications/vindrel.desktop"
        checks = [["desktop-file-validate", str(desktop)],
                  ["appstreamcli", "validate", "--pedantic", "--no-net", str(self.metainfo())],
                  # The tree as software centres read it: the metainfo beside the
                  # desktop entry and the icons it names.
                  ["appstreamcli", "validate-tree", "--pedantic", "--no-net", str(self.prefix)]]
        for command in checks:
            done = subprocess.run(command, capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 0, f"{command[0]}: {done.stdout}{done.stderr}")
            said = done.stdout + done.stderr
            self.assertNotIn("warning", said.lower(), command[0])
            self.assertNotRegex(said, r"(?m)^[EWIP]: ", command[0])
        self.assertIn("Categories=Game;ArcadeGame;", desktop.read_text())

        page = self.prefix / "share/man/man6/vindrel.6"
        groff = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", str(page)],
                               capture_output=True, text=True, timeout=30)
        self.assertEqual((groff.returncode, groff.stderr), (0, ""))
        shown = subprocess.run(["man", "--warnings", "-l", str(page)], capture_output=True,
                               text=True, timeout=30, env=dict(os.environ, MANWIDTH="80",
                                                               MAN_KEEP_FORMATTING="0"))
        self.assertEqual((shown.returncode, shown.stderr), (0, ""))
        text = re.sub(r".\x08", "", shown.stdout)
        for heading in ("OPTIONS", "CONTROLS", "CONFIGURATION", "FILES", "EXIT STATUS"):
            self.assertRegex(text, rf"(?m)^{heading}$")
        self.assertRegex(text, r"(?m)^       Alt\+Enter or F11$")
        self.assertIn("the frame within the second", re.sub(r"\s+", " ", text))
        # Every key of the launcher's config.ini, with its default.
        launcher = (self.prefix / "games/vindrel").read_text()
        keys = re.findall(r"(?m)^;(\w+)=(-?\d+|\w+)$", launcher)
        self.assertGreaterEqual(len(keys), 12)
        for key, default in keys:
            self.assertRegex(text, rf"\b{key} \(default {default}\)")
        # ... and every option of --help.
        usage = subprocess.run([str(self.prefix / "libexec/vindrel/vindrel"), "--help"],
                               capture_output=True, text=True, timeout=30, env=without_display())
        options = re.findall(r"(?m)^  ((?:-\w, )?--\w+(?: [A-Z]+)?)  ", usage.stdout)
        self.assertIn("--version", options)
        self.assertIn("-h, --help", options)
        for option in options:
            self.assertRegex(text, rf"(?m)^       {re.escape(option)}\b")

    def test_icons_are_the_same_picture_at_every_size(self):
        icons = self.prefix / "share/icons/hicolor"
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = icons / f"{size}x{size}/apps/vindrel.png"
                self.assertEqual(png_size(path), (size, size))
                pixels = rgba(path, size)
                corner, middle = pixels[3], pixels[(size // 2 * size + size // 2) * 4 + 3]
                self.assertEqual((corner, middle), (0, 255), "a rounded tile, opaque inside")
        # The scalable icon, drawn by librsvg, looks like the 64-pixel one.
        drawn = subprocess.run(["rsvg-convert", "-w", "64", "-h", "64",
                                str(icons / "scalable/apps/vindrel.svg")],
                               capture_output=True, check=True, timeout=30).stdout
        svg_png = scratch(self, "vindrel-svg-") / "svg.png"
        svg_png.write_bytes(drawn)
        ours, theirs = rgba(icons / "64x64/apps/vindrel.png", 64), rgba(svg_png, 64)
        difference = sum(abs(a - b) for a, b in zip(ours, theirs)) / len(ours)
        self.assertLess(difference, 12, "the SVG icon is another picture")
        bright = sum(1 for i in range(0, len(theirs), 4) if max(theirs[i:i + 3]) > 150)
        self.assertGreater(bright, 40, "the SVG icon shows no balls")

    def test_launcher_answers_and_passes_the_status_through_without_a_display(self):
        home = scratch(self, "vindrel-home-")
        for argument, expected in (("--help", "Usage: vindrel"), ("--version", "vindrel ")):
            with self.subTest(argument=argument):
                done = subprocess.run([str(self.prefix / "games/vindrel"), argument],
                                      capture_output=True, text=True, timeout=30,
                                      env=without_display(XDG_DATA_HOME=str(home)))
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertTrue(done.stdout.startswith(expected), done.stdout)
        # The launcher passes the program's status through (here a start-up that finds no
        # display), and has one of its own.
        # A first start in a locale that is not Japanese writes Language=1, so the box's
        # text is English.
        blocker = home / "a file"
        blocker.write_text("")
        for data_home, status, said in ((home, 255, "Warning: The video system did not start"),
                                        (blocker, 1, "cannot make or enter")):
            with self.subTest(status=status):
                env = without_display(XDG_DATA_HOME=str(data_home), LANG="C")
                for setting in ("LC_ALL", "LC_MESSAGES"):
                    env.pop(setting, None)
                done = subprocess.run([str(self.prefix / "games/vindrel")], capture_output=True,
                                      text=True, timeout=30, env=env)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(said, done.stderr)
        version = subprocess.run([str(self.prefix / "libexec/vindrel/vindrel"), "--version"],
                                 capture_output=True, text=True, timeout=30, env=without_display())
        cmake = (REPO / "CMakeLists.txt").read_text()
        self.assertEqual(version.stdout, "vindrel %s\n" % re.search(
            r"project\(vindrel VERSION ([0-9.]+)", cmake).group(1))

    def launch(self, arguments, cwd, data_home):
        return subprocess.run([str(self.prefix / "games/vindrel"), *arguments], cwd=cwd,
                              capture_output=True, text=True, timeout=120,
                              env=without_display(XDG_DATA_HOME=str(data_home)))

    def test_launcher_takes_replay_files_from_the_folder_it_was_started_in(self):
        home = scratch(self, "vindrel-home-")
        cwd = scratch(self, "vindrel-cwd-")
        (cwd / "sub").mkdir()
        run = REPO / "tests/fixtures/replay/timeout.rpl"
        for name in ("friend.rpl", "sub/my friend.rpl", "-dash.rpl"):
            shutil.copy(run, cwd / name)
        for arguments in (["--verify", "friend.rpl"], ["--verify", "./sub/my friend.rpl"],
                          ["--verify", "-dash.rpl"], ["--verify", str(cwd / "friend.rpl")],
                          ["other", "--verify", "sub/../friend.rpl"]):
            with self.subTest(arguments=arguments):
                done = self.launch(arguments, cwd, home)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("ended as recorded", done.stdout)
        # Read, then the window that cannot open without a display: the file was found.
        done = self.launch(["--replay", "sub/my friend.rpl"], cwd, home)
        self.assertEqual(done.returncode, 255, done.stderr)
        self.assertNotIn("no such file", done.stderr)
        done = self.launch(["--verify", "missing.rpl"], cwd, home)
        self.assertEqual(done.returncode, 2)
        self.assertIn(f"{cwd}/missing.rpl: no such file", done.stderr)

    def test_launcher_leaves_a_config_link_alone_even_a_dangling_one(self):
        home = scratch(self, "vindrel-home-")
        (home / "vindrel").mkdir(mode=0o700)
        link = home / "vindrel/config.ini"
        target = home / "dotfiles/vindrel.ini"
        link.symlink_to(target)
        done = self.launch(["--version"], home, home)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(link.is_symlink(), "the link was replaced")
        self.assertEqual(os.readlink(link), str(target))
        self.assertFalse(target.exists())


@needs_display
class InstalledGameTest(unittest.TestCase):
    """The launcher of an installed game, started from some other folder."""

    def setUp(self):
        self.glyphs = font()
        self.prefix = scratch(self, "vindrel-prefix-")
        install(self.prefix)
        self.data_home = scratch(self, "vindrel-data-") / "share"
        self.folder = self.data_home / "vindrel"
        self.elsewhere = scratch(self, "vindrel-cwd-")

    def start(self, record=None):
        game = Game(self, record=record)
        game.start(program=self.prefix / "games/vindrel", cwd=self.elsewhere,
                   env={"XDG_DATA_HOME": str(self.data_home)})
        return game

    def quit_from_title(self, game):
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_record_and_config_live_in_the_players_folder(self):
        # The first start makes the folder for the player alone and writes config.ini.
        game = self.start()
        assert_installed_icon(self, game, self.prefix)
        reach_title(game, self.glyphs)
        self.assertEqual(stat.S_IMODE(self.folder.stat().st_mode), 0o700)
        self.assertEqual(stat.S_IMODE(self.data_home.stat().st_mode), 0o700)
        written = (self.folder / "config.ini").read_text()
        self.assertIn("\n;Width=640\n", written)
        self.quit_from_title(game)
        self.assertEqual(sorted(p.name for p in self.elsewhere.iterdir()), [],
                         "the game wrote into the folder it was started from")

        # A run that beats the record keeps it in the player's folder.
        (self.folder / "score.dat").write_bytes(struct.pack("<I", 30))
        game = self.start(record=30)
        reach_title(game, self.glyphs)
        begin_game(game, self.glyphs)
        game.wait_picture(lambda s: (play_clock(s, self.glyphs) or 0) > 60, 10, "60 frames")
        game.press("F9")
        # The game-over screen's first frame saves the record.
        game.wait_picture(game_over_shown, 5, "the game-over screen")
        game.wait_frames(2)
        record, = struct.unpack("<I", (self.folder / "score.dat").read_bytes())
        self.assertGreater(record, 60)
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

        # ... and the next start shows it; config.ini is left as the player has it.
        (self.folder / "config.ini").write_text(written + "; the player's own line\n")
        game = self.start(record=record)
        reach_title(game, self.glyphs)
        self.quit_from_title(game)
        self.assertTrue((self.folder / "config.ini").read_text().endswith("own line\n"))

    def test_written_config_changes_nothing_until_a_line_is_uncommented(self):
        game = self.start()
        reach_title(game, self.glyphs)
        self.assertEqual(game.size(), (640, 480))
        self.quit_from_title(game)
        config = self.folder / "config.ini"
        # With its FPS line uncommented and set, the frame rate shows.
        config.write_text(config.read_text().replace("\n;FPS=0\n", "\nFPS=1\n"))
        game = self.start()
        reach_title(game, self.glyphs)
        game.wait_picture(lambda s: self.glyphs.read(s, 580, 470, 4, large=False) == "FPS:",
                          3, "the frame rate")
        self.quit_from_title(game)

    def test_window_scale_uncommented_takes_effect(self):
        game = self.start()
        reach_title(game, self.glyphs)
        self.quit_from_title(game)
        config = self.folder / "config.ini"
        text = config.read_text()
        self.assertRegex(text, r"\n;WindowScale=\d+\n")
        config.write_text(re.sub(r"\n;WindowScale=\d+\n", "\nWindowScale=2\n", text))
        game = self.start()
        game.wait_window()
        wait_size = lambda: game.size() == (1280, 960)
        deadline = time.monotonic() + 5
        while not wait_size() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(game.size(), (1280, 960))
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)


class TarballTest(unittest.TestCase):
    """cpack: the installed game in a .tar.gz, unpacked wherever its player likes."""

    @classmethod
    def setUpClass(cls):
        cls.out = Path(tempfile.mkdtemp(prefix="vindrel-tgz-"))
        done = subprocess.run(["cpack", "--config", str(BUILD_DIR / "CPackConfig.cmake"),
                               "-B", str(cls.out)],
                              capture_output=True, text=True, timeout=300, cwd=BUILD_DIR)
        cls.made = done.stdout + done.stderr
        cls.tarballs = sorted(cls.out.glob("*.tar.gz"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, True)

    def unpacked(self):
        """The tarball unpacked under a folder with a blank in its name; its top folder."""
        self.assertEqual(len(self.tarballs), 1, self.made)
        where = scratch(self, "vindrel-unpacked-") / "some games"
        where.mkdir()
        subprocess.run(["tar", "-xzf", str(self.tarballs[0]), "-C", str(where)], check=True,
                       timeout=60)
        top, = where.iterdir()
        return top

    def test_name_and_contents(self):
        cmake = (REPO / "CMakeLists.txt").read_text()
        version = re.search(r"project\(vindrel VERSION ([0-9.]+)", cmake).group(1)
        self.assertEqual([t.name for t in self.tarballs], [f"vindrel-{version}-Linux.tar.gz"])
        top = self.unpacked()
        self.assertEqual(top.name, f"vindrel-{version}-Linux")
        for name in ("games/vindrel", "libexec/vindrel/vindrel", "libexec/vindrel/libvox.so",
                     "share/games/vindrel/data/bgm01.ogg", "share/games/vindrel/title/1.bmp",
                     "share/man/man6/vindrel.6", "share/icons/hicolor/48x48/apps/vindrel.png"):
            self.assertTrue((top / name).is_file(), name)
        # A menu entry must name the launcher by its full path, which no tarball knows.
        self.assertFalse((top / "share/applications").exists())

    @needs_display
    def test_unpacked_anywhere_it_runs_with_its_images_and_music(self):
        top = self.unpacked()
        data_home = scratch(self, "vindrel-data-")
        # A record past the guide's, so that play starts at full speed at once.
        (data_home / "vindrel").mkdir(mode=0o700)
        (data_home / "vindrel/score.dat").write_bytes(struct.pack("<I", 900))
        game = Game(self, record=900)
        cwd = scratch(self, "vindrel-cwd-")
        game.start(program=top / "games/vindrel", cwd=cwd, env={"XDG_DATA_HOME": str(data_home)})
        assert_installed_icon(self, game, top)
        glyphs = font()
        reach_title(game, glyphs)
        begin_game(game, glyphs)
        begin = game.audio_mark()
        game.wait_audio(begin + game.seconds(0.5))
        self.assertGreater(game.audio_rms(begin, begin + game.seconds(0.5)), HEARD, "no music")
        game.press("F9")
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(list(cwd.iterdir()), [])


@needs_display
class SoundsFromAnyFolderTest(unittest.TestCase):
    """The program started by its path from a folder without the game's files."""

    def setUp(self):
        self.glyphs = font()

    def level(self, game, start, end):
        game.wait_audio(end)
        return game.audio_rms(start, end)

    def start_elsewhere(self, config=None, jump_sound=None):
        game = Game(self)
        cwd = scratch(self, "vindrel-cwd-")
        # A record past the guide's, so that play starts at full speed at once.
        game.record = 900
        (cwd / "score.dat").write_bytes(struct.pack("<I", game.record))
        if config:
            (cwd / "config.ini").write_text(
                "[CONFIG]\n" + "".join(f"{k}={v}\n" for k, v in config.items()))
        if jump_sound:
            tone_wav(cwd / "data/pyoro26.wav", jump_sound)
        game.start(cwd=cwd)
        reach_title(game, self.glyphs)
        begin_game(game, self.glyphs)
        return game

    def jump_levels(self, game):
        """The level of the first 0.3 s after a jump, and of 0.5 to 0.9 s after it."""
        press = game.audio_mark()
        game.press("x")
        return (self.level(game, press, press + game.seconds(0.3)),
                self.level(game, press + game.seconds(0.5), press + game.seconds(0.9)))

    def test_music_and_effects_come_from_next_to_the_program(self):
        game = self.start_elsewhere()
        begin = game.audio_mark()
        self.assertGreater(self.level(game, begin, begin + game.seconds(0.5)), HEARD,
                           "no music with the program started from another folder")
        game.press("F9")
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)

        game = self.start_elsewhere({"BGM": 0})
        start, later = self.jump_levels(game)
        self.assertGreater(start, HEARD, "no jump sound from another folder")
        self.assertLess(later, SILENT, "the game's own jump sound is short")

    def test_a_sound_in_the_current_folder_is_the_one_played(self):
        game = self.start_elsewhere({"BGM": 0}, jump_sound=1.5)
        start, later = self.jump_levels(game)
        self.assertGreater(start, HEARD)
        self.assertGreater(later, HEARD, "the jump played the game's own sound, not the folder's")


if __name__ == "__main__":
    unittest.main()
