"""Reads the game's bitmap-font texts off a screenshot, glyph by glyph with the
font's own cells, and the screens a player recognises by them."""

import re
import struct
import time
from pathlib import Path

# The font's grid is one header of the game's sources.
FONT_GRID_HEADER = Path(__file__).resolve().parents[2] / "graphics" / "font_grid.h"


def is_lit(rgb):
    """A pixel of white bitmap-font text (the glyphs are white, drawn opaque)."""
    return min(rgb) >= 160


def _font_grid():
    """The font's cell grids and row two, from the header the game and the
    asset generator are built with."""
    header = FONT_GRID_HEADER.read_text()

    def grid(name):
        found = re.search(name + r"\{(\d+), (\d+), (\d+)\}", header)
        return tuple(int(n) for n in found.groups())   # cell size, pitch, top of row 0

    row_two = re.search(r'kFontRowTwo\[\] = "(.*)";', header).group(1)
    large_cells = int(re.search(r"kLargeRowTwoCells = (\d+);", header).group(1))
    return grid("kLargeFontGrid"), grid("kSmallFontGrid"), row_two, large_cells


class Font:
    """The glyph masks of data/font.dds, cut the way the game cuts its cells."""

    LARGE, SMALL, ROW_TWO, LARGE_ROW_TWO_CELLS = _font_grid()

    def __init__(self, path):
        data = Path(path).read_bytes()
        if data[:4] != b"DDS ":
            raise ValueError(f"{path} is not a DDS file")
        self.height, self.width = struct.unpack_from("<II", data, 12)
        self.alpha = data[128 + 3::4]  # BGRA texels after the 128-byte header
        self.large = self._cut(self.LARGE, large=True)
        self.small = self._cut(self.SMALL, large=False)

    def _cells(self, large):
        for i in range(26):
            yield chr(ord("A") + i), i, 0
            yield chr(ord("a") + i), i, 1
        row_two = self.ROW_TWO[:self.LARGE_ROW_TWO_CELLS] if large else self.ROW_TWO
        for i, ch in enumerate(row_two):
            yield ch, i, 2

    def _cut(self, grid, large):
        size, pitch, top = grid
        glyphs = {}
        for ch, column, row in self._cells(large):
            left, cell_top = pitch * column, top + pitch * row
            glyphs[ch] = tuple(self.alpha[(cell_top + y) * self.width + left + x] > 127
                               for y in range(size) for x in range(size))
        return glyphs

    def read(self, shot, x, y, length, large=True, lit=is_lit, tolerance=None):
        """Reads `length` glyphs drawn from (x, y); a cell that matches no glyph
        within `tolerance` differing pixels reads as '#'."""
        glyphs = self.large if large else self.small
        size = (self.LARGE if large else self.SMALL)[0]
        if tolerance is None:
            tolerance = 6 if large else 2
        text = ""
        for i in range(length):
            left = x + size * i
            if left + size > shot.width or y + size > shot.height:
                text += "#"
                continue
            seen = tuple(lit(shot.pixel(left + cx, y + cy))
                         for cy in range(size) for cx in range(size))
            best, errors = min(((ch, sum(a != b for a, b in zip(seen, mask)))
                                for ch, mask in glyphs.items()), key=lambda item: item[1])
            text += best if errors <= tolerance else "#"
        return text


def format_time(frames):
    return "%02d:%02d.%02d" % (frames // 3600 % 60, frames // 60 % 60, frames % 60)


def game_over_shown(shot):
    """"GAME OVER!!" in white over its red shadow, 5 pixels lower, at (120, 150)."""
    box = (120, 150, 600, 230)
    white = shot.count(box, lambda p: min(p) >= 250)
    red = shot.count(box, lambda p: p[0] >= 250 and p[1] <= 10 and p[2] <= 10)
    return white > 500 and red > 300


def record_line(record):
    return "RECORD " + format_time(record)


def shows_record(shot, record, glyphs):
    text = record_line(record)
    return glyphs.read(shot, 2, 420, len(text)) == text


def play_clock(shot, glyphs):
    """The survival time at (10, 460) in frames, or None when no clock is drawn there."""
    text = glyphs.read(shot, 10, 460, 8)
    if len(text) != 8 or text[2] != ":" or text[5] != "." or not (
            text[:2] + text[3:5] + text[6:]).isdigit():
        return None
    return int(text[:2]) * 3600 + int(text[3:5]) * 60 + int(text[6:])


def frame_rate(shot, glyphs):
    """The FPS counter's figure; it has room for three digits on a 640 x 480
    picture, so a higher rate reads as its first three."""
    shown = re.match(r"FPS:(\d+)", glyphs.read(shot, 580, 470, 7, large=False))
    return int(shown.group(1)) if shown else None


def frame_rates(shoot, glyphs, seconds):
    """Every figure the FPS counter showed in pictures taken for `seconds`."""
    rates = set()
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        rate = frame_rate(shoot(), glyphs)
        if rate is not None:
            rates.add(rate)
        time.sleep(0.1)
    return rates
