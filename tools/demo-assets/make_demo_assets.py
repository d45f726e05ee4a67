#!/usr/bin/env python3
"""Draws the demo game's art: one sprite sheet with its frame list, the star also as a DXT5 DDS texture, the kite's
trail texture, the pause button's nine-slice image, a caught star's burst as a particle plist with its picture
inside, a pixel bitmap font (.fnt + .png), the ground: a tile map (.tmx) with its external tileset
(.tsx + .png), the sounds: a rising chirp for a caught star and a short looping tune, 16-bit
mono PCM WAV files, a bird that flaps its wings: an armature file (.ExportJson) with its sheet
(.png + .plist), and a copy of the colour picker's sheet (tools/colour-picker-sheet) in the
game's extensions/ folder.

The art is drawn from code so the sample carries no binary of unknown origin; run it again after
changing a shape: python3 tools/demo-assets/make_demo_assets.py samples/demo/res
"""
import argparse
import base64
import gzip
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib


def png_bytes(width, height, pixels):
    """Encodes RGBA rows (a list of height lists of width (r, g, b, a) tuples) as a PNG."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def cpp_byte_array(tool, header, array, data_function, length_function, data):
    """C++ source giving `data` to the engine through two functions, as the tools that draw
    built-in pictures at build time write it."""
    lines = ["// Made by %s at build time." % tool, '#include "%s"' % header, "",
             "namespace kite {", "", "namespace {", "const unsigned char %s[] = {" % array]
    for start in range(0, len(data), 16):
        lines.append("    " + ", ".join(str(b) for b in data[start:start + 16]) + ",")
    lines += ["};", "} // namespace", "",
              "const unsigned char* %s()" % data_function, "{", "    return %s;" % array, "}", "",
              "unsigned int %s()" % length_function, "{",
              "    return static_cast<unsigned int>(sizeof(%s));" % array, "}", "",
              "} // namespace kite", ""]
    return "\n".join(lines)


def write_built_in_picture(description, data, **array):
    """The command line of the tools that draw built-in pictures: --cpp OUT.cpp writes `data` as
    cpp_byte_array gives it, and --png OUT.png, if asked, the picture itself."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--cpp", required=True)
    parser.add_argument("--png")
    arguments = parser.parse_args()
    with open(arguments.cpp, "w") as out:
        out.write(cpp_byte_array(data=data, **array))
    if arguments.png:
        with open(arguments.png, "wb") as out:
            out.write(data)


def write_png(path, width, height, pixels):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, pixels))


def blank(width, height):
    return [[(0, 0, 0, 0)] * width for _ in range(height)]


def inside_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


TILE = 64
GAP = 4            # empty columns between tiles, so filtering a scaled tile never reads its neighbour
STRIDE = TILE + GAP


def paint_tile(sheet, column, colour_at):
    """Fills one TILE-sized cell of the sheet; colour_at(x, y) gets cell coordinates, y down."""
    for y in range(TILE):
        for x in range(TILE):
            colour = colour_at(x + 0.5, y + 0.5)
            if colour:
                sheet[y][column * STRIDE + x] = colour


def kite_colour(x, y):
    top, right, bottom, left = (32, 4), (56, 26), (32, 60), (8, 26)
    if not inside_polygon(x, y, [top, right, bottom, left]):
        return None
    if abs(x - 32) < 1.2 or abs(y - 26) < 1.2:
        return (70, 40, 20, 255)
    upper_left = (x < 32) == (y < 26)
    return (230, 60, 50, 255) if upper_left else (250, 200, 40, 255)


def star_colour(x, y):
    points = []
    for i in range(10):
        radius = 28 if i % 2 == 0 else 12
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((32 + radius * math.cos(angle), 33 + radius * math.sin(angle)))
    if not inside_polygon(x, y, points):
        return None
    shine = max(0, 1 - math.hypot(x - 28, y - 26) / 26)
    return (255, int(190 + 60 * shine), int(40 + 120 * shine), 255)


def cloud_colour(x, y):
    puffs = [(20, 38, 14), (34, 30, 18), (48, 38, 13), (32, 44, 14)]
    if not any(math.hypot(x - cx, y - cy) < r for cx, cy, r in puffs):
        return None
    shade = 235 if y < 40 else 215
    return (shade, shade, 255, 230)


def bar_colour(x, y):
    if not (4 <= y < 60):
        return None
    edge = y < 8 or y >= 56
    return (40, 120, 40, 255) if edge else (90, 210, 90, 255)


def flapped(narrowing):
    """The kite with its wings drawn in toward the spine, as a frame of its flap."""
    return lambda x, y: kite_colour(32 + (x - 32) / narrowing, y)


# The sheet's frames in column order; the star stays second, where the DDS copy reads it.
FRAMES = [
    ("kite.png", kite_colour),
    ("star.png", star_colour),
    ("cloud.png", cloud_colour),
    ("bar.png", bar_colour),
    ("kite-flap1.png", flapped(0.85)),
    ("kite-flap2.png", flapped(0.7)),
]


def write_sheet_plist(path):
    """The sheet's frame list, in the format-2 sheet property list the frame cache reads."""
    entries = "".join(
        "<key>%s</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{%d,%d}</string></dict>\n"
        % (name, column * STRIDE, TILE, TILE, TILE, TILE)
        for column, (name, _) in enumerate(FRAMES))
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
                "<key>frames</key><dict>\n%s</dict>\n"
                "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                "<key>textureFileName</key><string>sheet.png</string></dict>\n"
                "</dict></plist>\n" % entries)


def make_sheet(folder):
    width = STRIDE * len(FRAMES) - GAP
    sheet = blank(width, TILE)
    for column, (_, painter) in enumerate(FRAMES):
        paint_tile(sheet, column, painter)
    write_png(os.path.join(folder, "sheet.png"), width, TILE, sheet)
    write_sheet_plist(os.path.join(folder, "sheet.plist"))
    return sheet


# A small DXT5 encoder: per 4 x 4 block, the colour ends are the extremes of the visible pixels (of
# all, in a block with none visible) and the alpha ends the extremes of all; every pixel takes the
# nearest entry of the palettes as the decoders build them.

def to_565(r, g, b):
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)


def from_565(c):
    g = (c >> 5) & 0x3F
    return ((c >> 11) << 3, (g << 2) | (g >> 4), (c & 0x1F) << 3)


def bled(pixels):
    """The rows with every clear pixel coloured as the visible ones nearest it, grown outward ring
    by ring: the texture holds straight alpha, and filtering a scaled or moved sprite mixes each
    edge pixel with its clear neighbours, whose colour would otherwise darken the rim (black, as a
    clear pixel is painted, or the black ends of a block with nothing visible)."""
    height, width = len(pixels), len(pixels[0])
    colours = [[p[:3] if p[3] > 0 else None for p in row] for row in pixels]
    while any(c is None for row in colours for c in row):
        grown = [row[:] for row in colours]
        for y in range(height):
            for x in range(width):
                if colours[y][x] is not None:
                    continue
                near = [colours[y + dy][x + dx]
                        for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                        if 0 <= y + dy < height and 0 <= x + dx < width
                        and colours[y + dy][x + dx] is not None]
                if near:
                    grown[y][x] = tuple(sum(c[i] for c in near) // len(near) for i in range(3))
        if grown == colours:
            break  # nothing visible at all: the picture stays as it is
        colours = grown
    return [[(colours[y][x] or pixels[y][x][:3]) + (pixels[y][x][3],) for x in range(width)]
            for y in range(height)]


def colour_block(pixels):
    visible = [p[:3] for p in pixels if p[3] > 0] or [p[:3] for p in pixels]
    high = to_565(*(max(p[i] for p in visible) for i in range(3)))
    low = to_565(*(min(p[i] for p in visible) for i in range(3)))
    c0, c1 = from_565(high), from_565(low)
    palette = [c0, c1,
               tuple(((2 * a + b) * 21) >> 6 for a, b in zip(c0, c1)),
               tuple(((a + 2 * b) * 21) >> 6 for a, b in zip(c0, c1))]
    indices = 0
    for i, p in enumerate(pixels):
        best = min(range(4), key=lambda k: sum((p[c] - palette[k][c]) ** 2 for c in range(3)))
        indices |= best << (2 * i)
    return struct.pack("<HHI", high, low, indices)


def alpha_block(pixels):
    a0 = max(p[3] for p in pixels)
    a1 = min(p[3] for p in pixels)
    if a0 == a1:
        return bytes((a0, a1)) + bytes(6)
    palette = [a0, a1] + [(a0 * (7 - i) + a1 * i) // 7 for i in range(1, 7)]
    codes = 0
    for i, p in enumerate(pixels):
        codes |= min(range(8), key=lambda k: abs(p[3] - palette[k])) << (3 * i)
    return bytes((a0, a1)) + codes.to_bytes(6, "little")


def write_dxt5_dds(path, width, height, pixels):
    """Writes RGBA rows (sides multiples of 4) as a one-level DXT5 DDS file."""
    header = bytearray(128)
    header[0:4] = b"DDS "
    struct.pack_into("<7I", header, 4, 124, 0x81007, height, width, width * height, 0, 1)
    struct.pack_into("<2I4s", header, 76, 32, 4, b"DXT5")
    struct.pack_into("<I", header, 108, 0x1000)
    blocks = bytearray()
    pixels = bled(pixels)
    for top in range(0, height, 4):
        for left in range(0, width, 4):
            block = [pixels[top + y][left + x] for y in range(4) for x in range(4)]
            blocks += alpha_block(block) + colour_block(block)
    with open(path, "wb") as f:
        f.write(bytes(header) + bytes(blocks))


def make_star_texture(folder, sheet):
    left = STRIDE  # the star is the sheet's second tile
    star = [row[left:left + TILE] for row in sheet]
    write_dxt5_dds(os.path.join(folder, "star.dds"), TILE, TILE, star)


# A 5x7 pixel font: each glyph is seven rows of five cells.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    " ": ["00000"] * 7,
}

SCALE = 3          # each font cell becomes a SCALE x SCALE block
CELL_W, CELL_H = 5 * SCALE, 7 * SCALE
PADDING = 2        # empty pixels between glyphs in the page, so filtering never bleeds
PER_ROW = 10


def make_font(folder):
    characters = sorted(GLYPHS)
    rows = (len(characters) + PER_ROW - 1) // PER_ROW
    width = 256
    height = 1
    while height < rows * (CELL_H + PADDING):
        height *= 2
    page = blank(width, height)
    lines = [
        'info face="kite-pixel" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 '
        'aa=1 padding=0,0,0,0 spacing=%d,%d' % (CELL_H, PADDING, PADDING),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
        % (CELL_H + SCALE * 2, CELL_H, width, height),
        'page id=0 file="pixel.png"',
        "chars count=%d" % len(characters),
    ]
    for index, character in enumerate(characters):
        left = (index % PER_ROW) * (CELL_W + PADDING)
        top = (index // PER_ROW) * (CELL_H + PADDING)
        for row, bits in enumerate(GLYPHS[character]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            page[top + row * SCALE + dy][left + column * SCALE + dx] = \
                                (255, 255, 255, 255)
        lines.append(
            "char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
            % (ord(character), left, top, CELL_W, CELL_H, CELL_W + SCALE))
    write_png(os.path.join(folder, "pixel.png"), width, height, page)
    with open(os.path.join(folder, "pixel.fnt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def make_streak_texture(folder):
    """The trail across its width: white, opaque at the middle and fading to the edges."""
    width, height = 16, 16
    row = []
    for x in range(width):
        edge = abs(x + 0.5 - width / 2) / (width / 2)
        row.append((255, 255, 255, int(255 * max(0.0, 1 - edge) ** 0.7)))
    write_png(os.path.join(folder, "streak.png"), width, height, [list(row) for _ in range(height)])


BUTTON_SIDE = 48
BUTTON_CORNER = 12  # the cap insets: the rounded corners keep their size however the button grows


def button_colour(x, y):
    """A rounded, bordered panel; inside the corners' reach it is the same on every row and column,
    so its middle stretches without a seam."""
    inner = BUTTON_SIDE / 2 - BUTTON_CORNER
    dx = max(0.0, abs(x - BUTTON_SIDE / 2) - inner)
    dy = max(0.0, abs(y - BUTTON_SIDE / 2) - inner)
    distance = math.hypot(dx, dy)
    if distance > BUTTON_CORNER - 0.5:
        return (0, 0, 0, 0)
    if distance > BUTTON_CORNER - 3.5:
        return (250, 250, 255, 255)
    return (40, 70, 150, 230)


def make_button_texture(folder):
    pixels = [[button_colour(x + 0.5, y + 0.5) for x in range(BUTTON_SIDE)]
              for y in range(BUTTON_SIDE)]
    write_png(os.path.join(folder, "button.png"), BUTTON_SIDE, BUTTON_SIDE, pixels)


def make_burst_plist(folder):
    """The burst of a caught star: a particle plist whose picture, a soft golden dot, is embedded
    as base64 of its gzip stream, so the effect is one file."""
    side = 16
    dot = []
    for y in range(side):
        row = []
        for x in range(side):
            distance = math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) / (side / 2)
            row.append((255, 255, 255, int(255 * max(0.0, 1 - distance) ** 0.8)))
        dot.append(row)
    picture = base64.b64encode(gzip.compress(png_bytes(side, side, dot), mtime=0)).decode("ascii")
    keys = [
        ("maxParticles", "integer", 40), ("emitterType", "integer", 0),
        ("duration", "real", 0.05), ("particleLifespan", "real", 0.45),
        ("particleLifespanVariance", "real", 0.15), ("angleVariance", "real", 180),
        ("speed", "real", 160), ("speedVariance", "real", 60), ("gravityy", "real", -120),
        ("startParticleSize", "real", 18), ("startParticleSizeVariance", "real", 6),
        ("finishParticleSize", "real", 4), ("blendFuncSource", "integer", 770),
        ("blendFuncDestination", "integer", 1), ("startColorRed", "real", 1),
        ("startColorGreen", "real", 0.85), ("startColorBlue", "real", 0.3),
        ("startColorAlpha", "real", 1), ("finishColorRed", "real", 1),
        ("finishColorGreen", "real", 0.4), ("finishColorAlpha", "real", 0),
    ]
    entries = "".join("  <key>%s</key><%s>%s</%s>\n" % (key, kind, value, kind)
                      for key, kind, value in keys)
    entries += "  <key>textureImageData</key><string>%s</string>\n" % picture
    with open(os.path.join(folder, "burst.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
                + entries + "</dict>\n</plist>\n")


GROUND_TILE = 16
GROUND_COLUMNS = 30    # the demo scales the map to its window
GRASS, EARTH, FLOWER = 1, 2, 3


def ground_colour(kind, x, y):
    """Cell coordinates, y down: earth with pebbles; grass whose blades stand into the sky; or the
    same grass with a flower."""
    grass = (70, 160, 60, 255)
    if kind == EARTH:
        return (150, 120, 90, 255) if (int(x) * 7 + int(y) * 3) % 11 == 0 else (120, 84, 50, 255)
    if kind == FLOWER:
        petal = math.hypot(x - 8, y - 4)
        if petal < 1.3:
            return (250, 220, 60, 255)
        if petal < 3.2:
            return (235, 80, 150, 255)
        if abs(x - 8) < 0.6 and y < 9:
            return (40, 120, 40, 255)
    if y >= 9 or (y >= 5 and int(x) % 4 == 1):
        return grass
    return (0, 0, 0, 0)


def make_ground(folder):
    """ground.png holds grass, earth and a flower; ground.tsx names it; ground.tmx lays two rows,
    grass over earth, as zlib-compressed base64 like the Tiled editor writes."""
    size = GROUND_TILE
    pixels = blank(3 * size, size)
    for kind in (GRASS, EARTH, FLOWER):
        for y in range(size):
            for x in range(size):
                pixels[y][(kind - 1) * size + x] = ground_colour(kind, x + 0.5, y + 0.5)
    write_png(os.path.join(folder, "ground.png"), 3 * size, size, pixels)
    with open(os.path.join(folder, "ground.tsx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<tileset version="1.8" name="ground" tilewidth="%d" tileheight="%d" tilecount="3" '
                'columns="3">\n <image source="ground.png" width="%d" height="%d"/>\n'
                ' <tile id="%d">\n  <properties>\n   <property name="flower" value="true"/>\n'
                '  </properties>\n </tile>\n</tileset>\n' % (size, size, 3 * size, size, FLOWER - 1))
    gids = [GRASS] * GROUND_COLUMNS + [EARTH] * GROUND_COLUMNS
    data = base64.b64encode(zlib.compress(struct.pack("<%dI" % len(gids), *gids), 9)).decode()
    with open(os.path.join(folder, "ground.tmx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<map version="1.8" orientation="orthogonal" renderorder="right-down" width="%d" '
                'height="2" tilewidth="%d" tileheight="%d">\n'
                ' <tileset firstgid="1" source="ground.tsx"/>\n'
                ' <layer id="1" name="ground" width="%d" height="2">\n'
                '  <data encoding="base64" compression="zlib">%s</data>\n </layer>\n</map>\n'
                % (GROUND_COLUMNS, size, size, GROUND_COLUMNS, data))


SOUND_RATE = 22050


def write_wav(path, samples):
    """Writes samples in -1..1 as 16-bit mono PCM."""
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SOUND_RATE)
        out.writeframes(struct.pack("<%dh" % len(samples),
                                    *(int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples)))


def tone(hertz_at, seconds, volume):
    """A sine whose pitch follows hertz_at(t), faded in and out over 5 ms so it starts and ends
    without a click."""
    count = int(seconds * SOUND_RATE)
    fade = int(0.005 * SOUND_RATE)
    phase, samples = 0.0, []
    for i in range(count):
        phase += 2 * math.pi * hertz_at(i / SOUND_RATE) / SOUND_RATE
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        samples.append(volume * envelope * math.sin(phase))
    return samples


def make_sounds(folder):
    """catch.wav: a chirp rising from 600 to 1800 Hz in 0.15 s. music.wav: a four-bar tune of
    eighth notes (2.4 s), quieter than the chirp so that a catch stands out; it loops."""
    write_wav(os.path.join(folder, "catch.wav"),
              tone(lambda t: 600 + 1200 * t / 0.15, 0.15, 0.8))
    notes = [262, 330, 392, 523, 392, 330, 294, 349, 440, 349, 294, 247,
             262, 330, 392, 330]
    music = []
    for hertz in notes:
        music += tone(lambda t, f=hertz: f, 0.15, 0.25)
    write_wav(os.path.join(folder, "music.wav"), music)


def write_tile_row(path, tile, painters):
    """A PNG of square tiles side by side, each painted pixel by pixel (transparent where its
    painter gives None)."""
    sheet = blank(tile * len(painters), tile)
    for column, painter in enumerate(painters):
        for y in range(tile):
            for x in range(tile):
                colour = painter(x + 0.5, y + 0.5)
                if colour:
                    sheet[y][column * tile + x] = colour
    write_png(path, tile * len(painters), tile, sheet)


BIRD_TILE = 16


def bird_body_colour(x, y):
    """A plump yellow body with a dark eye on its right."""
    if (x - 11.5) ** 2 + (y - 6.5) ** 2 < 2:
        return (30, 30, 40, 255)
    if ((x - 8) / 7.5) ** 2 + ((y - 8) / 5.5) ** 2 < 1:
        return (250, 200, 40, 255)
    return None


def bird_wing_colour(x, y):
    """A white wing, its root at the tile's left middle and its tip up to the right."""
    if inside_polygon(x, y, [(0, 8), (15, 1), (12, 10)]):
        return (245, 245, 255, 255)
    return None


def make_bird(folder):
    """bird.png and bird.plist: the frames "bird-body.png" and "bird-wing.png"; bird.ExportJson:
    the armature "bird", a body with a wing on each side, and the looping movement "flap" that
    beats the wings up and down."""
    frames = [("bird-body.png", bird_body_colour), ("bird-wing.png", bird_wing_colour)]
    write_tile_row(os.path.join(folder, "bird.png"), BIRD_TILE, [painter for _, painter in frames])
    entries = "".join(
        "<key>%s</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{%d,%d}</string></dict>\n"
        % (name, column * BIRD_TILE, BIRD_TILE, BIRD_TILE, BIRD_TILE, BIRD_TILE)
        for column, (name, _) in enumerate(frames))
    with open(os.path.join(folder, "bird.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
                "<key>frames</key><dict>\n%s</dict>\n"
                "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                "<key>textureFileName</key><string>bird.png</string></dict>\n"
                "</dict></plist>\n" % entries)

    def key(index, turn=0.0):
        return {"x": 0, "y": 0, "z": 0, "kX": turn, "kY": -turn, "cX": 1, "cY": 1, "dI": 0,
                "twE": 0, "tweenFrame": True, "bd_src": 1, "bd_dst": 771, "fi": index}

    def display(name):
        return [{"name": name, "displayType": 0, "skin_data": []}]

    # The right wing is the left one mirrored: scaled by -1 across, it beats the other way.
    bones = [
        {"name": "body", "parent": "", "x": 0, "y": 0, "z": 1, "display_data": display("bird-body.png")},
        {"name": "leftWing", "parent": "body", "x": -6, "y": 2, "z": 0, "cX": -1,
         "display_data": display("bird-wing.png")},
        {"name": "rightWing", "parent": "body", "x": 6, "y": 2, "z": 2,
         "display_data": display("bird-wing.png")},
    ]
    flap = {"name": "flap", "dr": 20, "to": 0, "drTW": 20, "lp": True, "sc": 1, "twE": 0,
            "mov_bone_data": [
                {"name": "body", "dl": 0, "frame_data": [key(0), key(20)]},
                {"name": "leftWing", "dl": 0,
                 "frame_data": [key(0, 0.6), key(10, -0.6), key(20, 0.6)]},
                {"name": "rightWing", "dl": 0,
                 "frame_data": [key(0, 0.6), key(10, -0.6), key(20, 0.6)]},
            ]}
    bird = {"content_scale": 1,
            "armature_data": [{"strVersion": "0.3", "version": 0.3, "name": "bird",
                               "bone_data": bones}],
            "animation_data": [{"name": "bird", "mov_data": [flap]}],
            "texture_data": [{"name": "bird-body", "pX": 0.5, "pY": 0.5, "contour_data": []},
                             {"name": "bird-wing", "pX": 0.0, "pY": 0.5, "contour_data": []}],
            "config_file_path": ["bird.png"]}
    with open(os.path.join(folder, "bird.ExportJson"), "w") as f:
        json.dump(bird, f, indent=1)
        f.write("\n")


WAVER_TILE = 16


def waver_body_colour(x, y):
    """A round orange head over a blue body."""
    if (x - 8) ** 2 + (y - 4) ** 2 < 12:
        return (250, 170, 90, 255)
    if 4 <= x < 12 and 7 <= y < 16:
        return (60, 110, 220, 255)
    return None


def waver_arm_colour(x, y):
    """An orange arm along the tile, a white hand at its end."""
    if 2 <= y < 6:
        return (255, 255, 255, 255) if x >= 12 else (250, 170, 90, 255)
    return None


def make_waver(folder):
    """waver.json, waver.atlas and waver.png: a figure, a body with an arm whose looping animation
    "wave" (1 s) swings the arm up and down again."""
    regions = [("waver-body", waver_body_colour), ("waver-arm", waver_arm_colour)]
    write_tile_row(os.path.join(folder, "waver.png"), WAVER_TILE, [painter for _, painter in regions])
    with open(os.path.join(folder, "waver.atlas"), "w") as f:
        f.write("\nwaver.png\nsize: %d,%d\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                % (WAVER_TILE * len(regions), WAVER_TILE))
        for column, (name, _) in enumerate(regions):
            f.write("%s\n  rotate: false\n  xy: %d, 0\n  size: %d, %d\n  orig: %d, %d\n"
                    "  offset: 0, 0\n  index: -1\n"
                    % (name, column * WAVER_TILE, WAVER_TILE, WAVER_TILE, WAVER_TILE, WAVER_TILE))

    def region(path, x, y):
        return {"type": "region", "path": path, "x": x, "y": y, "rotation": 0,
                "width": WAVER_TILE, "height": WAVER_TILE}

    figure = {
        "skeleton": {"spine": "2.1.27"},
        # The arm's root is at the body's shoulder; its region lies along the bone.
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 4, "y": 2, "length": 16}],
        "slots": [{"name": "body", "bone": "root", "attachment": "waver-body"},
                  {"name": "arm", "bone": "arm", "attachment": "waver-arm"}],
        "skins": {"default": {"body": {"waver-body": region("waver-body", 0, 0)},
                              "arm": {"waver-arm": region("waver-arm", 8, 0)}}},
        "animations": {"wave": {"bones": {"arm": {"rotate": [
            {"time": 0, "angle": 20}, {"time": 0.5, "angle": 80}, {"time": 1, "angle": 20}]}}}},
    }
    with open(os.path.join(folder, "waver.json"), "w") as f:
        json.dump(figure, f, indent=1)
        f.write("\n")


def make_windmill(folder):
    """windmill.k3b and windmill.png: a brown mast below a hub at the model's origin and two white
    crossed sails on a second bone, whose looping animation "turn" (3 s) turns them once about z.
    Written by the model files' tool."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "model-writer"))
    from model_writer import IDENTITY, write_k3b
    write_png(os.path.join(folder, "windmill.png"), 2, 1, [[(150, 90, 40, 255), (250, 250, 250, 255)]])
    attributes = [(3, "GL_FLOAT", "VERTEX_ATTRIB_POSITION"), (3, "GL_FLOAT", "VERTEX_ATTRIB_NORMAL"),
                  (2, "GL_FLOAT", "VERTEX_ATTRIB_TEX_COORD"), (2, "GL_FLOAT", "VERTEX_ATTRIB_BLEND_WEIGHT"),
                  (2, "GL_FLOAT", "VERTEX_ATTRIB_BLEND_INDEX")]
    vertices, indices = [], []
    # (x0, y0, x1, y1, u, bone): the mast, then the two sails through the hub.
    for x0, y0, x1, y1, u, bone in ((-0.15, -2.0, 0.15, 0.0, 0.25, 0.0), (-1.5, -0.12, 1.5, 0.12, 0.75, 1.0),
                                    (-0.12, -1.5, 0.12, 1.5, 0.75, 1.0)):
        first = len(vertices) // 12
        for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1)):
            vertices += [x, y, 0.0, 0.0, 0.0, 1.0, u, 0.5, 1.0, 0.0, bone, 0.0]
        indices += [first, first + 1, first + 2, first, first + 2, first + 3]

    def key(time, turns):
        half = math.pi * turns
        return {"keytime": time, "rotation": [0.0, 0.0, math.sin(half), math.cos(half)],
                "scale": [1.0, 1.0, 1.0], "translation": [0.0, 0.0, 0.0]}

    bones = {"id": "mast", "transform": IDENTITY, "children": [{"id": "sails", "transform": IDENTITY}]}
    model = {
        "meshes": [{"attributes": attributes, "vertices": vertices,
                    "parts": [{"id": "windmill", "indices": indices, "aabb": [-1.5, -2.0, -0.1, 1.5, 1.5, 0.1]}]}],
        "materials": [{"id": "paint", "textures": [
            {"id": "paint", "filename": "windmill.png", "type": "DIFFUSE", "wrapU": "CLAMP", "wrapV": "CLAMP"}]}],
        "nodes": [dict(bones, skeleton=True),
                  {"id": "windmill", "skeleton": False, "transform": IDENTITY, "parts": [
                      {"meshpartid": "windmill", "materialid": "paint", "bones": [
                          {"node": "mast", "transform": IDENTITY}, {"node": "sails", "transform": IDENTITY}]}]}],
        "skin": {"bones": [{"node": "mast", "bindshape": IDENTITY}, {"node": "sails", "bindshape": IDENTITY}],
                 "root": bones},
        "animations": [{"id": "turn", "length": 3.0, "bones": [{"boneId": "sails", "keyframes": [
            key(i / 3.0, i / 3.0) for i in range(4)]}]}],
    }
    with open(os.path.join(folder, "windmill.k3b"), "wb") as out:
        out.write(write_k3b(model))


def make_colour_picker_sheet(folder):
    """The colour picker's sheet, where the engine looks for it: the game's extensions/ folder."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                    "colour-picker-sheet"))
    import make_colour_picker_sheet
    os.makedirs(folder, exist_ok=True)
    make_colour_picker_sheet.write_sheet(folder)


def make_clouds(folder):
    """The sky's clouds as a studio scene file: three game objects, each a sprite of the sheet's
    cloud frame with an attribute component whose file holds its drift speed."""
    clouds = []
    for i, (scale, speed) in enumerate([(2.5, 20), (1.5, 28), (2.5, 36)], start=1):
        drift_file = "res/cloud-drift-%d.json" % i
        with open(os.path.join(folder, os.path.basename(drift_file)), "w") as out:
            json.dump({"speed": speed}, out)
            out.write("\n")
        clouds.append({
            "classname": "KTNode", "name": "cloud%d" % i, "objecttag": i,
            "scalex": scale, "scaley": scale,
            "components": [
                {"classname": "KTSprite", "name": "sprite",
                 "fileData": {"path": "cloud.png", "plistFile": "res/sheet.plist", "resourceType": 1}},
                {"classname": "KTComAttribute", "name": "drift",
                 "fileData": {"path": drift_file, "plistFile": "", "resourceType": 0}},
            ],
            "gameobjects": [],
        })
    scene = {"classname": "KTNode", "name": "cloudScene", "components": [], "gameobjects": clouds,
             "Triggers": []}
    with open(os.path.join(folder, "clouds.json"), "w") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


# What the "how to play" pages say, one line a page.
HOW_TO_LINES = ["Drag to steer the kite", "Touch a star to catch it", "Pause to set the sound"]


def make_help(folder):
    """The "how to play" pages as a UI file: a page view of three coloured panels, each with a
    line of text in its middle. Sizes are for a 960 x 640 screen; the game sizes the view to its
    own."""
    width, height = 320, 106
    pages = []
    for i, line in enumerate(HOW_TO_LINES, start=1):
        text = {"classname": "Label", "children": [], "options": {
            "name": "line", "text": line, "fontName": "DejaVu Sans", "fontSize": 18,
            "x": width // 2, "y": height // 2, "anchorPointX": 0.5, "anchorPointY": 0.5}}
        pages.append({"classname": "Panel", "children": [text], "options": {
            "name": "page%d" % i, "width": width, "height": height, "colorType": 1,
            "bgColorR": 20, "bgColorG": 40 + 30 * i, "bgColorB": 90, "bgColorOpacity": 200}})
    view = {"classname": "PageView", "children": pages, "options": {
        "name": "howTo", "width": width, "height": height, "touchAble": True, "clipAble": True,
        "colorType": 0}}
    ui = {"version": "1.6.0.0", "designWidth": width, "designHeight": height, "widgetTree": view}
    with open(os.path.join(folder, "help.json"), "w") as out:
        json.dump(ui, out, indent=1)
        out.write("\n")


# The files the demo takes hot updates for, relative to the game folder.
UPDATED_FILES = ["res/star.dds"]
MAKE_MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "make-manifest",
                             "make_manifest.py")


def make_update_manifest(game):
    """The demo's built-in update manifest, "project.manifest" in the game folder, written by
    tools/make-manifest over the files the demo takes updates for. Its server addresses are empty,
    so the game plays the version it ships; a copy of the game that names a server updates."""
    with tempfile.TemporaryDirectory() as listed:
        for path in UPDATED_FILES:
            os.makedirs(os.path.dirname(os.path.join(listed, path)), exist_ok=True)
            shutil.copyfile(os.path.join(game, path), os.path.join(listed, path))
        subprocess.run([sys.executable, MAKE_MANIFEST, listed, "--package-url", "", "--version", "1.0"],
                       check=True)
        shutil.copyfile(os.path.join(listed, "project.manifest"), os.path.join(game, "project.manifest"))


def write_blue_star(path):
    """The star recoloured blue, as a DXT5 DDS file: the picture of the update the demo's test
    serves. The golden star's red and blue trade places, its green halved."""
    star = [[(b // 4, g // 2, r, a) if a else (r, g, b, a) for r, g, b, a in row]
            for row in tile_pixels(star_colour)]
    write_dxt5_dds(path, TILE, TILE, star)


def tile_pixels(painter):
    """One tile of the sheet, painted on its own."""
    sheet = blank(TILE, TILE)
    paint_tile(sheet, 0, painter)
    return sheet


# Fireflies around the windmill: a particle script with its material and texture, laid out as
# scripts/, materials/ and textures/ side by side, as a particle script expects. They rise from a
# box about the windmill, glow in and out through a colour affector, are stirred round by a vortex,
# and an observer gives each a little sparkle of its own as it fades.
FIREFLIES_SCRIPT = """system fireflies
{
    technique flies
    {
        visual_particle_quota 60
        material Firefly
        emitter Box flies
        {
            box_width 150
            box_height 110
            box_depth 10
            emission_rate 10
            time_to_live 3
            velocity 10
            angle 180
            all_particle_dimensions 16
        }
        emitter Point sparkle
        {
            emission_rate 0
            angle 360
            velocity 45
            time_to_live 0.4
            all_particle_dimensions 8
        }
        affector Colour
        {
            time_colour 0 1 0.9 0.3 0
            time_colour 0.25 1 1 0.45 1
            time_colour 0.75 1 0.9 0.3 1
            time_colour 1 1 0.9 0.3 0
        }
        affector Vortex
        {
            rotation_axis 0 0 1
            rotation_speed 0.5
        }
        observer OnTime
        {
            observe_interval 0.4
            on_time greater_than 2.6
            handler DoPlacementParticle
            {
                force_emitter sparkle
                number_of_particles 3
            }
        }
        renderer Billboard
        {
        }
    }
}
"""


def glow_material(name, texture):
    """A particle material blended by its alpha over the sky, which no depth test may hide it
    behind."""
    return """material %s
{
    technique
    {
        pass
        {
            scene_blend alpha_blend
            depth_check off
            depth_write off
            texture_unit
            {
                texture %s
            }
        }
    }
}
""" % (name, texture)



def write_particle_effect(folder, name, script, material, texture, pixels):
    """A particle effect's files laid out as a particle script expects them, side by side:
    scripts/NAME.pu, materials/NAME.material and textures/TEXTURE."""
    for kind, file_name, text in (("scripts", name + ".pu", script), ("materials", name + ".material", material)):
        os.makedirs(os.path.join(folder, kind), exist_ok=True)
        with open(os.path.join(folder, kind, file_name), "w") as out:
            out.write(text)
    os.makedirs(os.path.join(folder, "textures"), exist_ok=True)
    write_png(os.path.join(folder, "textures", texture), len(pixels[0]), len(pixels), pixels)

FIREFLIES_MATERIAL = glow_material("Firefly", "firefly.png")


def make_fireflies(folder):
    """res/scripts/fireflies.pu, res/materials/fireflies.material and res/textures/firefly.png: a
    round glow, white at its heart and a little greyer to its rim, whose particles give it colour. The disc
    is opaque and its corners clear: textures load with their alpha multiplied in, which blending
    by the alpha would apply once more to a soft edge, darkening it."""
    side = 16
    pixels = []
    for y in range(side):
        row = []
        for x in range(side):
            reach = math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) / (side / 2)
            light = int(255 - 40 * min(1.0, reach))
            row.append((light, light, light, 255) if reach <= 1 else (0, 0, 0, 0))
        pixels.append(row)
    write_particle_effect(folder, "fireflies", FIREFLIES_SCRIPT, FIREFLIES_MATERIAL, "firefly.png", pixels)


# A caught star's sparkle: a handful of golden particles flung out in a burst, each dragging a
# ribbon trail that fades as it flies. Its material draws the trails' own colours over the sky.
SPARKLE_SCRIPT = """system sparkle
{
    technique trails
    {
        visual_particle_quota 8
        material Sparkle
        emitter Point
        {
            emission_rate 80
            duration 0.1
            angle 360
            velocity 240
            time_to_live 0.6
            all_particle_dimensions 6
        }
        renderer RibbonTrail
        {
            use_vertex_colours true
            random_initial_colour false
            max_elements 8
            ribbontrail_length 80
            ribbontrail_width 10
            initial_colour 1 0.85 0.25 1
            colour_change 0 0 0 1.6
        }
    }
}
"""

SPARKLE_MATERIAL = glow_material("Sparkle", "spark.png")


def make_sparkle(folder):
    """res/scripts/sparkle.pu, res/materials/sparkle.material and res/textures/spark.png, a small
    opaque white picture the trails' colours tint."""
    write_particle_effect(folder, "sparkle", SPARKLE_SCRIPT, SPARKLE_MATERIAL, "spark.png",
                          [[(255, 255, 255, 255)] * 4 for _ in range(4)])


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "samples/demo/res"
    os.makedirs(folder, exist_ok=True)
    sheet = make_sheet(folder)
    make_star_texture(folder, sheet)
    make_streak_texture(folder)
    make_button_texture(folder)
    make_burst_plist(folder)
    make_font(folder)
    make_ground(folder)
    make_sounds(folder)
    make_bird(folder)
    make_waver(folder)
    make_clouds(folder)
    make_windmill(folder)
    make_help(folder)
    make_fireflies(folder)
    make_sparkle(folder)
    make_colour_picker_sheet(os.path.join(folder, os.pardir, "extensions"))
    make_update_manifest(os.path.join(folder, os.pardir))


if __name__ == "__main__":
    main()
