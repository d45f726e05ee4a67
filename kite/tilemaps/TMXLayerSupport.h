#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <string>

namespace kite {

class Sprite;
class Texture2D;
class TMXLayerInfo;
class TMXTilesetInfo;

// What the sprite-batch layer and the fast layer share about a layer's cells and its tileset.
namespace tmx {

// The whole part of a number from a file or a script, held to the range of int (NaN gives 0): a
// plain conversion of a value outside it is undefined.
int wholePart(double value);

// A side of a layer size as whole cells: cut toward zero, held to the range of int, and 0 when
// negative or NaN. The cell count and the cell index both read the sides through it, so a
// fractional size a script sets never lets an index pass the cells the count allowed.
size_t wholeSide(float side);
// The index x + y * width of a whole tile coordinate inside the layer's whole cells, or -1
// outside them.
long cellIndex(const Size& layerSize, const Vec2& tile);
size_t cellCount(const Size& layerSize);
// How many cells hold a tile.
size_t filledCellCount(const uint32_t* tiles, const Size& layerSize);

// Loads the tileset's image through the texture cache and records its size on the tileset; null,
// with a log line naming the layer, when the image cannot be loaded or holds no whole tile.
Texture2D* loadTilesetTexture(TMXTilesetInfo* tileset, const std::string& layerName);

// Places a tile sprite (anchor (0, 0) at `position`) and turns it for the GID's flip bits: the
// diagonal flag is a quarter turn about the tile's centre, flipped as the other two flags say.
void placeTileSprite(Sprite* sprite, const Vec2& position, float positionZ, uint8_t opacity,
                     uint32_t gid);

// A malloc'ed copy of the record's tiles, or null when it has none; the layer node owns it.
uint32_t* copyTiles(const TMXLayerInfo* layerInfo);

// A copy of the named property, or an empty Value.
Value propertyOf(const ValueMap& properties, const std::string& name);

} // namespace tmx
} // namespace kite
