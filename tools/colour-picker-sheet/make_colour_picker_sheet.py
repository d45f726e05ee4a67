#!/usr/bin/env python3
"""Draws the colour picker's sprite sheet: the panel, the hue ring, the saturation-brightness disc
with its overlay and shadow, and the knob, side by side in one PNG with its frame list.

The sizes fit the picker's geometry: the 186 x 166 panel holds the 150 x 150 ring at (8, 8) from
its lower-left corner and the 110 x 110 disc at (28, 28), so both are centred 10 points left of
the panel's centre; the ring's band (radius 60 to 75) holds the knob's circle (radius 60) and the
touch band (59 to 80 from that centre, clipped by the ring's own edge); the disc's box (35 points
in, 55 wide) lies inside the disc. The ring's hue at a point is the angle from its centre plus
180 degrees, as the picker reads a touch. The overlay whitens to the right (saturation falls) and
the shadow darkens downwards (brightness falls); both are clear in the box's upper-left, where the
disc shows its pure hue.

Usage: make_colour_picker_sheet.py OUTPUT_FOLDER  (writes KTControlColourPickerSpriteSheet.png and .plist)
"""
import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo-assets"))
from make_demo_assets import png_bytes  # noqa: E402

SHEET = "KTControlColourPickerSpriteSheet"
GAP = 2
BOX_POS = 35
BOX_SIZE = 55


def clamp01(value):
    return max(0.0, min(1.0, value))


def panel(x, y, w, h):
    return (60, 60, 60, 255)


def hue_ring(x, y, w, h):
    dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
    if not 60 <= math.hypot(dx, dy) <= 75:
        return (0, 0, 0, 0)
    hue = (math.degrees(math.atan2(dy, dx)) + 180) % 360
    r, g, b = colorsys.hsv_to_rgb(hue / 360, 1, 1)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def inside_disc(x, y, w, h):
    return math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2) <= w / 2


def disc(x, y, w, h):
    return (255, 255, 255, 255) if inside_disc(x, y, w, h) else (0, 0, 0, 0)


def overlay(x, y, w, h):
    if not inside_disc(x, y, w, h):
        return (0, 0, 0, 0)
    return (255, 255, 255, int(clamp01((x - BOX_POS) / BOX_SIZE) * 255))


def shadow(x, y, w, h):
    if not inside_disc(x, y, w, h):
        return (0, 0, 0, 0)
    return (0, 0, 0, int(clamp01(1 - (y - BOX_POS) / BOX_SIZE) * 255))


def knob(x, y, w, h):
    d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
    if d > w / 2:
        return (0, 0, 0, 0)
    return (255, 255, 255, 255) if d > w / 2 - 3 else (0, 0, 0, 255) if d > w / 2 - 5 else (0, 0, 0, 0)


# Frame name, size, and the colour of a point given in the frame's own space (y up).
FRAMES = [
    ("menuColourPanelBackground.png", (186, 166), panel),
    ("huePickerBackground.png", (150, 150), hue_ring),
    ("colourPickerBackground.png", (110, 110), disc),
    ("colourPickerOverlay.png", (110, 110), overlay),
    ("colourPickerShadow.png", (110, 110), shadow),
    ("colourPicker.png", (16, 16), knob),
]


def layout():
    """Each frame's left edge in the sheet, in the order of FRAMES."""
    lefts, x = [], 0
    for _, (w, _), _ in FRAMES:
        lefts.append(x)
        x += w + GAP
    return lefts, x - GAP


def write_sheet(folder):
    lefts, width = layout()
    height = max(h for _, (_, h), _ in FRAMES)
    rows = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for left, (_, (w, h), colour) in zip(lefts, FRAMES):
        for y in range(h):
            row = rows[h - 1 - y]
            for x in range(w):
                row[left + x] = colour(x, y, w, h)
    with open(os.path.join(folder, SHEET + ".png"), "wb") as f:
        f.write(png_bytes(width, height, rows))
    entries = "".join(
        "<key>%s</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{%d,%d}</string></dict>\n" % (name, left, w, h, w, h)
        for left, (name, (w, h), _) in zip(lefts, FRAMES))
    with open(os.path.join(folder, SHEET + ".plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
                "<key>frames</key><dict>\n%s</dict>\n"
                "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                "<key>textureFileName</key><string>%s.png</string></dict>\n"
                "</dict></plist>\n" % (entries, SHEET))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    write_sheet(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
