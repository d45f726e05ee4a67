#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// Where one tile of a shuffle is: its current offset and its own cell, in cells, and the
// displacement from that cell to its destination.
struct ShuffleTile
{
    Vec2 position;
    Vec2 startPosition;
    Size delta;
};

} // namespace kite
