#pragma once

#include <cstdint>

namespace kite {

// Flip bits kept in the top of a tile's global identifier (GID); 0 means an empty cell.
enum TMXTileFlags : uint32_t
{
    TMXTileHorizontalFlag = 0x80000000u,
    TMXTileVerticalFlag = 0x40000000u,
    TMXTileDiagonalFlag = 0x20000000u,
    TMXFlippedAll = TMXTileHorizontalFlag | TMXTileVerticalFlag | TMXTileDiagonalFlag,
    TMXFlippedMask = ~TMXFlippedAll,
};

// How a map places its tiles; the codes are seen by scripts.
enum
{
    TMXOrientationOrthogonal = 0,
    TMXOrientationHexagonal = 1,
    TMXOrientationIsometric = 2,
    TMXOrientationStaggered = 3,
};

// Bits naming the encodings met in a map's layer data.
enum
{
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

// The element a "property" belongs to while a map is read.
enum
{
    TMXPropertyNone = 0,
    TMXPropertyMap = 1,
    TMXPropertyLayer = 2,
    TMXPropertyObjectGroup = 3,
    TMXPropertyObject = 4,
    TMXPropertyTile = 5,
};

} // namespace kite
