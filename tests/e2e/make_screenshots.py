"""Takes the README's pictures from the running game: the title and a game in play.

    DISPLAY=:91 VINDREL_GAME_DIR=build/game python3 tests/e2e/make_screenshots.py [folder]

The folder defaults to docs/screenshots; it gets title.png, play.png and
fullscreen.png, a game in play after Alt+Enter on a 1920 x 1080 screen of its
own, on the default renderer (on a machine without a GPU the software one, which
keeps to the whole factor: twice the size, black all round).
"""

import os
import sys
import time
from pathlib import Path

from harness import REPO, Game, OwnDisplay, begin_game, font, play_clock, reach_title, wait_for

TURNS = range(60, 400, 60)  # a quarter turn every second: the figure runs a square
PICTURE_FRAME = 420         # a green and a grey ball are on the field by now


class Session:
    """Holds what a Game asks to be undone when it is done."""

    def __init__(self):
        self.undo = []

    def id(self):
        return "screenshots"

    def addCleanup(self, function, *args):
        self.undo.append((function, args))

    def close(self):
        for function, args in reversed(self.undo):
            function(*args)


def play_until(game, glyphs, frame):
    """Starts a run and turns once a second until the clock shows `frame`."""
    begin_game(game, glyphs)
    turns = iter(TURNS)
    turn = next(turns)
    while True:
        frames = play_clock(game.shot(), glyphs) or 0
        if frames >= frame:
            return
        if turn is not None and frames >= turn:
            game.tap("z")
            turn = next(turns, None)
        time.sleep(0.01)


def main():
    if not os.environ.get("DISPLAY"):
        print("no X display (DISPLAY is not set): no screenshots taken")
        return
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else REPO / "docs" / "screenshots"
    folder.mkdir(parents=True, exist_ok=True)
    glyphs = font()
    session = Session()
    try:
        game = Game(session, record=3725)  # a record above 800: the run starts at once
        reach_title(game, glyphs)
        time.sleep(0.5)  # past the first title frame, which has no picture behind it
        game.shot().save_png(folder / "title.png")
        play_until(game, glyphs, PICTURE_FRAME)
        game.shot().save_png(folder / "play.png")
        session.close()

        session = Session()
        OwnDisplay(session, 1920, 1080)
        game = Game(session, record=3725)
        reach_title(game, glyphs)
        # The default renderer is the software one where OpenGL would draw on the
        # CPU, and says so: then full screen keeps to the whole factor.
        game.whole_factor_only = "using the software renderer" in game.stderr_text()
        game.tap("alt+Return")
        wait_for(lambda: game.size() == (1920, 1080), 5, what="the full screen")
        play_until(game, glyphs, PICTURE_FRAME)
        game.window_shot().save_png(folder / "fullscreen.png")
        print(f"wrote title.png, play.png and fullscreen.png in {folder}")
    finally:
        session.close()


if __name__ == "__main__":
    main()
