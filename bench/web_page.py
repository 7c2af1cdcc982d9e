#!/usr/bin/env python3
"""The browser build against a minimal SDL page built the same way (the
web build's web-minimal/: a 640 x 480 window cleared and presented in every
animation frame), both in Debian's headless chromium over a loopback server:

- bytes sent: the bodies that ./web.sh's server (web/serve.py, the tests'
  server) sent for a first visit with an empty profile, from the navigation
  until the game runs and its music and offline copy are in (the minimal
  page: until its first frame), as the browser asks for them (gzip);
- page load to the first frame: from the start of the navigation to the end
  of the first animation frame the page's main loop runs, with an empty
  profile each time (nothing cached), on a link held to 12 Mbit/s each way
  with 40 ms round trips (DevTools' network emulation);
- frame interval p99: the 99th percentile of the gaps between animation
  frames over some seconds, the game on its title (the logo skipped with Z),
  and over the first two seconds of a run started from it;
- CPU over the same seconds: the cores that the browser's processes (the
  page's, the GPU process that draws its WebGL and the browser's own) kept
  busy, from /proc.

Rounds take the two pages by turns, so both see the same machine; each figure
is printed as min / median / max over the rounds, with the game / anchor ratio
of each round.

    bench/web_page.py build-web [rounds] [seconds]
"""

import os
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "web"))

from browser import Browser, Server  # noqa: E402

# Runs before the page's own scripts: the end of every animation frame.
FRAME_CLOCK = """
window.benchFrames = [];
const request = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = function (callback) {
  return request(function (time) {
    callback(time);
    window.benchFrames.push(performance.now());
  });
};
"""


def bytes_sent(folder, game):
    server = Server(folder)
    browser = Browser()
    try:
        browser.open(server.url)
        if game:
            browser.wait_script("return vindrelPage.musicFetched === true &&"
                                " navigator.serviceWorker.controller !== null;", 60,
                                "the music and the offline copy")
        else:
            browser.wait_script("return window.animationFramesRun > 0;", 60, "the first frame")
        return sum(server.sent)
    finally:
        browser.close()
        server.close()


def cpu_seconds(profile):
    """CPU time of every process started with the browser's own profile."""
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                if profile.encode() not in cmdline.read():
                    continue
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total / os.sysconf("SC_CLK_TCK")


def measure(folder, seconds, skip_logo, config=None):
    server = Server(folder)
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                       {"source": FRAME_CLOCK})
        if config:
            # A first visit puts config.ini into the page's storage; the
            # measured one reads it, with the browser's cache emptied between
            # them (the browser itself is warm by then).
            browser.open(server.url)
            browser.wait_script("return window.benchFrames.length > 0;", 60, "the first frame")
            browser.write_saved_file("config.ini", config.encode())
            browser.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        browser.throttle(12, 40)
        browser.open(server.url)
        browser.wait_script("return window.benchFrames.length > 0;", 60, "the first frame")
        first = browser.script("return window.benchFrames[0];")
        if skip_logo:
            # Z held skips the logo at its 70th frame; the title then runs on.
            browser.key_down("z")
            time.sleep(2)
            browser.key_up("z")
            time.sleep(0.5)
        start = browser.script("return window.benchFrames.length;")
        cpu_start, clock_start = cpu_seconds(browser.profile.name), time.monotonic()
        time.sleep(seconds)
        cores = ((cpu_seconds(browser.profile.name) - cpu_start)
                 / (time.monotonic() - clock_start))
        frames = browser.script("return window.benchFrames.slice(arguments[0]);", start)
        in_play = frames
        if skip_logo:
            # A run from the title: Z starts it; without a key it lasts 162 frames.
            browser.tap("z")
            start = browser.script("return window.benchFrames.length;")
            time.sleep(2)
            in_play = browser.script("return window.benchFrames.slice(arguments[0]);", start)
    finally:
        browser.close()
        server.close()
    return first, p99_of(frames), cores, len(frames) - 1, p99_of(in_play)


def p99_of(frames):
    gaps = sorted(b - a for a, b in zip(frames, frames[1:]))
    return gaps[min(len(gaps) - 1, int(0.99 * len(gaps)))]


def spread(values, unit=""):
    return (f"{min(values):.2f}{unit} / {statistics.median(values):.2f}{unit} / "
            f"{max(values):.2f}{unit}")


def main():
    build = Path(sys.argv[1]).resolve()
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
    game_dir, anchor_dir = build / "web", build / "web-minimal"

    game_size, anchor_size = bytes_sent(game_dir, True), bytes_sent(anchor_dir, False)
    print(f"bytes sent by the server for a first visit: game {game_size / 1e6:.3f} MB, "
          f"minimal page {anchor_size / 1e6:.3f} MB (goal for the game: at most 2.5 MB)")

    # The game as it starts (where WebGL draws on the CPU, as in this headless
    # chromium, its software renderer), and with HARD_TL=1, WebGL whatever
    # draws it.
    pages = [("game", game_dir, True, None),
             ("game HARD_TL=1", game_dir, True, "[CONFIG]\nHARD_TL=1\n"),
             ("minimal page", anchor_dir, False, None)]
    seen = {name: [] for name, *_ in pages}
    for round_ in range(rounds):
        order = pages if round_ % 2 == 0 else pages[::-1]
        for name, folder, skip, config in order:
            seen[name].append(measure(folder, seconds, skip, config))
        print(f"round {round_ + 1}: " + "; ".join(
            f"{name} first frame {seen[name][-1][0]:.0f} ms, p99 {seen[name][-1][1]:.2f} ms "
            f"({seen[name][-1][3]} intervals), {seen[name][-1][2]:.2f} cores"
            for name, *_ in pages), flush=True)

    anchor = seen["minimal page"]
    for figure, index, unit, goal in (("page load to first frame", 0, " ms", 1.3),
                                      ("frame interval p99 on the title", 1, " ms", 1.2),
                                      ("frame interval p99 in play", 4, " ms", 1.2),
                                      ("CPU on the title", 2, " cores", None)):
        # The minimal page has no run: its frames are the same in play.
        anchor_index = 1 if index == 4 else index
        print(f"{figure}: minimal page {spread([r[anchor_index] for r in anchor], unit)}")
        # The HARD_TL=1 page is its second visit in a warm browser: its first
        # frame is no match for the others'.
        for name in ("game",) if index == 0 else ("game", "game HARD_TL=1"):
            runs = seen[name]
            ratios = [r[index] / a[anchor_index] for r, a in zip(runs, anchor)]
            print(f"  {name}: {spread([r[index] for r in runs], unit)}; / anchor "
                  f"{spread(ratios)}" + (f" (goal at most {goal})" if goal else ""))


if __name__ == "__main__":
    main()
