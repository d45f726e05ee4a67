/*
 * Holds the arithmetic and sprite placement that tile layers share. Sizes and coordinates become
 * cell numbers through wholeSide, so counts and indices agree on how many cells a layer has. The
 * remaining functions load a tileset's image, turn a sprite for its flip bits and copy a record's
 * tiles.
 */
#include "kite/tilemaps/TMXLayerSupport.h"

#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "kite/scene/NodeServices.h"
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXTilesetInfo.h"
#include "kite/tilemaps/TMXTypes.h"

namespace kite::tmx {

int wholePart(double value)
{
    // NaN is the one value unequal to itself, and the clamp below would not remove it. With the
    // clamp, 3e9 gives 2147483647 and -2.7 gives -2.
    if (!(value == value))
        return 0;
    return int(std::max(double(INT_MIN), std::min(double(INT_MAX), std::trunc(value))));
}

size_t wholeSide(float side)
{
    return side >= 1 ? size_t(std::min(double(side), double(INT_MAX))) : 0;
}

long cellIndex(const Size& layerSize, const Vec2& tile)
{
    const size_t width = wholeSide(layerSize.width);
    // Written as a negated test so that a NaN coordinate, which fails each comparison, is refused.
    // In a layer of 10 x 5, tile (3, 2) gives 3 + 2 * 10 = 23 and (10, 0) gives -1.
    if (!(tile.x >= 0 && tile.y >= 0 && double(tile.x) < double(width)
          && double(tile.y) < double(wholeSide(layerSize.height))))
        return -1;
    return long(tile.x) + long(tile.y) * long(width);
}

size_t cellCount(const Size& layerSize)
{
    return wholeSide(layerSize.width) * wholeSide(layerSize.height);
}

size_t filledCellCount(const uint32_t* tiles, const Size& layerSize)
{
    if (!tiles)
        return 0;
    size_t filled = 0;
    const size_t cells = cellCount(layerSize);
    for (size_t cell = 0; cell < cells; ++cell)
        filled += tiles[cell] != 0;
    return filled;
}

Texture2D* loadTilesetTexture(TMXTilesetInfo* tileset, const std::string& layerName)
{
    // A failed load has the texture cache's line.
    Texture2D* texture = NodeServices::get().textureCache->addImage(tileset->_sourceImage);
    if (!texture)
        return nullptr;
    // Recorded before the check, so the tileset keeps the size even when the image is then
    // refused.
    tileset->_imageSize = texture->getContentSizeInPixels();
    if (tileset->tilesPerRow() == 0 || tileset->_imageSize.height < tileset->_tileSize.height)
    {
        log("TMXLayer: layer \"%s\": the tileset image \"%s\" holds no whole tile",
            layerName.c_str(), tileset->_sourceImage.c_str());
        return nullptr;
    }
    return texture;
}

void placeTileSprite(Sprite* sprite, const Vec2& position, float positionZ, uint8_t opacity,
                     uint32_t gid)
{
    sprite->setPosition(position);
    sprite->setPositionZ(positionZ);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setOpacity(opacity);
    // Flips and rotation are cleared first, since the sprite may still carry those of another GID.
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setRotation(0);
    if (gid & TMXTileDiagonalFlag)
    {
        const Size& size = sprite->getContentSize();
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        // A quarter turn swaps the sides, so the centre is offset by half of each swapped side. A
        // 32 x 48 tile at (100, 0) is centred at (124, 16), and its turned 48 x 32 box starts at
        // (100, 0) again.
        sprite->setPosition(Vec2(position.x + size.height / 2, position.y + size.width / 2));
        const bool horizontal = gid & TMXTileHorizontalFlag;
        const bool vertical = gid & TMXTileVerticalFlag;
        if (horizontal && !vertical)
            sprite->setRotation(90);
        else if (vertical && !horizontal)
            sprite->setRotation(270);
        else
        {
            sprite->setRotation(horizontal ? 90 : 270);
            sprite->setFlippedX(true);
        }
        return;
    }
    sprite->setFlippedX(gid & TMXTileHorizontalFlag);
    sprite->setFlippedY(gid & TMXTileVerticalFlag);
}

uint32_t* copyTiles(const TMXLayerInfo* layerInfo)
{
    if (!layerInfo->_tiles)
        return nullptr;
    const size_t cells = cellCount(layerInfo->_layerSize);
    // At least one element is requested, because malloc(0) may return null, which callers would
    // read as no tiles.
    auto* tiles = static_cast<uint32_t*>(malloc(std::max<size_t>(cells, 1) * sizeof(uint32_t)));
    if (tiles)
        std::copy(layerInfo->_tiles, layerInfo->_tiles + cells, tiles);
    return tiles;
}

Value propertyOf(const ValueMap& properties, const std::string& name)
{
    const auto found = properties.find(name);
    return found != properties.end() ? found->second : Value();
}

} // namespace kite::tmx
