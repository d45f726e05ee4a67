#!/usr/bin/env python3
"""Draws the particle presets' built-in texture and writes it as a C++ byte array (and, if asked,
as a PNG).

The image is 32 x 32 pixels, 8-bit RGBA: every pixel white, alpha falling off from 239 at the
centre to 0 about 14 pixels out, a soft round dot.

usage: make_fire_texture.py --cpp OUT.cpp [--png OUT.png]
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo-assets"))
from make_demo_assets import png_bytes, write_built_in_picture  # noqa: E402

SIDE = 32
CENTRE = (SIDE - 1) / 2.0
CENTRE_ALPHA = 239
RADIUS = 14.0


def alpha_at(x, y):
    distance = math.hypot(x - CENTRE, y - CENTRE)
    if distance >= RADIUS:
        return 0
    # A smooth fall-off: full at the centre, easing out to nothing at the rim.
    falloff = 1.0 - distance / RADIUS
    return int(round(CENTRE_ALPHA * falloff * falloff * (3.0 - 2.0 * falloff)))


def draw():
    pixels = [[(255, 255, 255, alpha_at(x, y)) for x in range(SIDE)] for y in range(SIDE)]
    return png_bytes(SIDE, SIDE, pixels)


def main():
    write_built_in_picture(__doc__.splitlines()[0], draw(), tool="tools/fire-texture/make_fire_texture.py",
                           header="kite/particles/FireTexture.h", array="kFirePng",
                           data_function="getFirePngData", length_function="getFirePngDataLength")


if __name__ == "__main__":
    main()
