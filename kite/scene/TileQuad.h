#pragma once

#include "kite/runtime/Vec3.h"

namespace kite {

// One cell of a tiled grid: its own four corners.
struct TileQuad
{
    Vec3 bl;
    Vec3 br;
    Vec3 tl;
    Vec3 tr;
};

// Tiles are copied as twelve floats in and out of a tiled grid's arrays.
static_assert(sizeof(TileQuad) == 12 * sizeof(float), "a tile is twelve packed floats");

} // namespace kite
