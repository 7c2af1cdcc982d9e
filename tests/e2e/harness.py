"""The real-window tests' helpers, from the three modules that hold them: x11
(windows, boxes, screenshots, an X server of a test's own), glyphs (the bitmap
font read off a picture) and game_process (a copy of the game folder and the
program run from it). Tests import from here."""

from game_process import (AUDIO_BYTES_PER_SECOND, BUILD_DIR, DEFAULT_RECORD, GAME_DIR, REPO, Game,
                          begin_game, font, needs_display, reach_title)
from glyphs import (Font, format_time, frame_rate, frame_rates, game_over_shown, is_lit,
                    play_clock, record_line, shows_record)
from x11 import (TOOL_ENV, OwnDisplay, Shot, argb_pixels, capture, dismiss_box, load_bmp,
                 picture_in, placement, region_difference, run, top_windows, transient_for,
                 wait_box, wait_for, window_icon, window_name, window_place, window_size,
                 xprop_value)
