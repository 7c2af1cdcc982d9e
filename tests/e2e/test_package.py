"""The Debian package that dpkg-buildpackage made (the debian_package test leaves it in
VINDREL_DEB_DIR): its fields, dependencies and files, and the package unpacked, started
from its menu entry with its window's icon, and removed again without a trace."""

import os
import re
import shlex
import subprocess
import unittest
from pathlib import Path

from harness import REPO, Game, font, needs_display, reach_title
from test_install import assert_installed_icon, scratch

DEB_DIR = Path(os.environ.get("VINDREL_DEB_DIR") or REPO / "build/deb")


def dpkg_deb(*arguments):
    return subprocess.run(["dpkg-deb", *arguments], capture_output=True, text=True, check=True,
                          timeout=60).stdout


class DebianPackageTest(unittest.TestCase):

    def package(self):
        debs = sorted(DEB_DIR.glob("vindrel_*_amd64.deb"))
        self.assertEqual(len(debs), 1, f"no single package in {DEB_DIR}: run debian_package")
        return debs[0]

    def test_name_fields_dependencies_and_contents(self):
        deb = self.package()
        changelog = (REPO / "debian/changelog").read_text()
        version = re.match(r"vindrel \(([^)]+)\)", changelog).group(1)
        self.assertEqual(deb.name, f"vindrel_{version}_amd64.deb")
        info = dpkg_deb("--info", str(deb))
        for field in ("Package: vindrel", "Section: games", "Architecture: amd64",
                      "Homepage: https://"):
            self.assertRegex(info, rf"(?m)^ {field}")
        depends = re.search(r"(?m)^ Depends: (.*)$", info).group(1)
        # Found from the linked libraries, with the versions their symbols need.
        for library in ("libc6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                        "libinih1", "libfontconfig1"):
            self.assertRegex(depends, rf"(^|, ){re.escape(library)} \(>= [^)]+\)")
        self.assertRegex(depends, r"(^|, )fonts-ipafont-gothic(,|$)")
        files = set(re.findall(r" \./(\S+)$", dpkg_deb("--contents", str(deb)), re.M))
        for name in ("usr/games/vindrel", "usr/libexec/vindrel/vindrel",
                     "usr/libexec/vindrel/libvox.so", "usr/share/games/vindrel/data/bgm01.ogg",
                     "usr/share/games/vindrel/data/logo.bmp", "usr/share/games/vindrel/title/1.bmp",
                     "usr/share/applications/vindrel.desktop", "usr/share/man/man6/vindrel.6.gz",
                     "usr/share/doc/vindrel/copyright", "usr/share/doc/vindrel/changelog.gz",
                     "usr/share/icons/hicolor/48x48/apps/vindrel.png"):
            self.assertIn(name, files)
        self.assertEqual(len([f for f in files if f.startswith("usr/share/metainfo/")
                              and f.endswith(".metainfo.xml")]), 1)
        self.assertFalse([f for f in files if not f.startswith("usr/")], "files outside /usr")
        # Nothing runs at install or removal that could leave something behind.
        control = subprocess.run(f"dpkg-deb --ctrl-tarfile {shlex.quote(str(deb))} | tar -t",
                                 shell=True, capture_output=True, text=True, check=True).stdout
        self.assertEqual(sorted(control.split()), ["./", "./control", "./md5sums"])

    @needs_display
    def test_unpacked_package_runs_from_its_menu_entry_and_leaves_nothing_behind(self):
        root = scratch(self, "vindrel-unpacked-")
        subprocess.run(["dpkg", "-x", str(self.package()), str(root)], check=True, timeout=60)
        shipped = sorted(p.relative_to(root) for p in root.rglob("*"))
        desktop = (root / "usr/share/applications/vindrel.desktop").read_text()
        command = shlex.split(re.search(r"(?m)^Exec=(.*)$", desktop).group(1))
        self.assertEqual(command, ["/usr/games/vindrel"])
        data_home = scratch(self, "vindrel-data-")
        game = Game(self)
        game.start(program=root / command[0].lstrip("/"), cwd=scratch(self, "vindrel-cwd-"),
                   env={"XDG_DATA_HOME": str(data_home)})
        assert_installed_icon(self, game, root / "usr")
        reach_title(game, font())
        self.assertTrue((data_home / "vindrel/config.ini").is_file())
        game.press("Escape")
        self.assertEqual(game.wait_exit(), 0)
        # The game wrote only into the player's folder: removing the package's files
        # removes the game.
        self.assertEqual(sorted(p.relative_to(root) for p in root.rglob("*")), shipped)


if __name__ == "__main__":
    unittest.main()
