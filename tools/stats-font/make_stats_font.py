#!/usr/bin/env python3
"""Draws the statistics font and writes it as a C++ byte array (and, if asked, as a PNG).

The image is 999 x 54 pixels, 8-bit RGBA. Cells of 12 x 32 pixels run along the top row starting
at "." (code 46); rows 32 to 53 stay transparent, so a code that lands past the cells draws
nothing. Only the characters the statistics labels print have glyphs: digits, ".", "/", ":" and
the letters of "GL calls:" and "GL verts:".

usage: make_stats_font.py --cpp OUT.cpp [--png OUT.png]
"""

import argparse
import struct
import zlib

WIDTH, HEIGHT = 999, 54
CELL_WIDTH, CELL_HEIGHT = 12, 32
FIRST_CODE = 46
SCALE = 2
GLYPH_LEFT, GLYPH_TOP = 1, 9

# 5 x 7 glyphs, one string per row, "#" for a lit pixel.
GLYPHS = {
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    "/": ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
    ":": ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": [" ### ", "#   #", "    #", "  ## ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": [" ### ", "#    ", "#### ", "#   #", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "a": ["     ", "     ", " ### ", "    #", " ####", "#   #", " ####"],
    "c": ["     ", "     ", " ### ", "#    ", "#    ", "#   #", " ### "],
    "e": ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "],
    "l": [" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "r": ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    "s": ["     ", "     ", " ####", "#    ", " ### ", "    #", "#### "],
    "t": [" #   ", " #   ", "#### ", " #   ", " #   ", " #  #", "  ## "],
    "v": ["     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "],
}


def draw():
    pixels = bytearray(WIDTH * HEIGHT * 4)
    for character, rows in GLYPHS.items():
        left = (ord(character) - FIRST_CODE) * CELL_WIDTH + GLYPH_LEFT
        for row, text in enumerate(rows):
            for column, mark in enumerate(text):
                if mark != "#":
                    continue
                for dy in range(SCALE):
                    for dx in range(SCALE):
                        x = left + column * SCALE + dx
                        y = GLYPH_TOP + row * SCALE + dy
                        offset = (y * WIDTH + x) * 4
                        pixels[offset:offset + 4] = b"\xff\xff\xff\xff"
    return pixels


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    stride = WIDTH * 4
    raw = b"".join(b"\x00" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def cpp(data):
    lines = ["// Made by tools/stats-font/make_stats_font.py at build time.",
             '#include "kite/runtime/StatsFont.h"', "", "namespace kite {", "",
             "namespace {", "const unsigned char kStatsFont[] = {"]
    for start in range(0, len(data), 16):
        lines.append("    " + ", ".join(str(b) for b in data[start:start + 16]) + ",")
    lines += ["};", "} // namespace", "",
              "const unsigned char* getFPSImageData()", "{", "    return kStatsFont;", "}", "",
              "unsigned int getFPSImageDataLength()", "{",
              "    return static_cast<unsigned int>(sizeof(kStatsFont));", "}", "",
              "} // namespace kite", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cpp", required=True)
    parser.add_argument("--png")
    arguments = parser.parse_args()
    data = png(draw())
    with open(arguments.cpp, "w") as out:
        out.write(cpp(data))
    if arguments.png:
        with open(arguments.png, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
