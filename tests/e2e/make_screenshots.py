"""Takes the README's pictures from the running game: the title and a game in play.

    DISPLAY=:91 VINDREL_GAME_DIR=build/game python3 tests/e2e/make_screenshots.py [folder]

The folder defaults to docs/screenshots; it gets title.png and play.png.
"""

import os
import sys
import time
from pathlib import Path

from harness import REPO, Game, begin_game, font, play_clock, reach_title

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
        begin_game(game, glyphs)
        turns = iter(TURNS)
        turn = next(turns)
        while True:
            frames = play_clock(game.shot(), glyphs) or 0
            if frames >= PICTURE_FRAME:
                break
            if turn is not None and frames >= turn:
                game.tap("z")
                turn = next(turns, None)
            time.sleep(0.01)
        game.shot().save_png(folder / "play.png")
        print(f"wrote {folder / 'title.png'} and {folder / 'play.png'}")
    finally:
        session.close()


if __name__ == "__main__":
    main()
