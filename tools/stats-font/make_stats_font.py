#!/usr/bin/env python3
"""Draws the statistics font and writes it as a C++ byte array (and, if asked, as a PNG).

The image is 999 x 54 pixels, 8-bit RGBA. Cells of 12 x 32 pixels run along the top row starting
at "." (code 46); rows 32 to 53 stay transparent, so a code that lands past the cells draws
nothing. Only the characters the statistics labels print have glyphs: digits, ".", "/", ":" and
the letters of "GL calls:" and "GL verts:".

usage: make_stats_font.py --cpp OUT.cpp [--png OUT.png]
"""

import os
import sys

# The digits, "G", "L" and ":" are the demo's pixel font; the stats font adds what it lacks.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo-assets"))
from make_demo_assets import GLYPHS as DEMO_GLYPHS, blank, png_bytes, write_built_in_picture  # noqa: E402

WIDTH, HEIGHT = 999, 54
CELL_WIDTH, CELL_HEIGHT = 12, 32
FIRST_CODE = 46
SCALE = 2
GLYPH_LEFT, GLYPH_TOP = 1, 9
WHITE = (255, 255, 255, 255)

# 5 x 7 glyphs, seven rows of five cells, "1" for a lit pixel.
GLYPHS = {character: DEMO_GLYPHS[character] for character in "0123456789GL:"}
GLYPHS.update({
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "/": ["00001", "00001", "00010", "00100", "01000", "10000", "10000"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "c": ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "s": ["00000", "00000", "01111", "10000", "01110", "00001", "11110"],
    "t": ["01000", "01000", "11110", "01000", "01000", "01001", "00110"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
})


def draw():
    pixels = blank(WIDTH, HEIGHT)
    for character, rows in GLYPHS.items():
        left = (ord(character) - FIRST_CODE) * CELL_WIDTH + GLYPH_LEFT
        for row, bits in enumerate(rows):
            for column, bit in enumerate(bits):
                if bit != "1":
                    continue
                for dy in range(SCALE):
                    for dx in range(SCALE):
                        pixels[GLYPH_TOP + row * SCALE + dy][left + column * SCALE + dx] = WHITE
    return png_bytes(WIDTH, HEIGHT, pixels)


def main():
    write_built_in_picture(__doc__.splitlines()[0], draw(), tool="tools/stats-font/make_stats_font.py",
                           header="kite/runtime/StatsFont.h", array="kStatsFont",
                           data_function="getFPSImageData", length_function="getFPSImageDataLength")


if __name__ == "__main__":
    main()
