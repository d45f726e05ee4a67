/*
 * Turns a GID into the pixel rectangle of its tile by treating the image as a grid.
 */
#include "kite/tilemaps/TMXTilesetInfo.h"

#include "kite/tilemaps/TMXTypes.h"

namespace kite {

int TMXTilesetInfo::tilesPerRow() const
{
    const float step = _tileSize.width + float(_spacing);
    if (step <= 0)
        return 0;
    // The last tile in a row needs no gap after it, so one spacing is added back: width 102,
    // margin 1, spacing 2 and tiles of 32 give (102 - 2 + 2) / 34 = 3.
    const float perRow = (_imageSize.width - 2.0f * float(_margin) + float(_spacing)) / step;
    return perRow > 0 ? int(perRow) : 0;
}

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const
{
    const uint32_t id = (gid & TMXFlippedMask) - _firstGid;
    // Without one whole tile across there is no grid to index: column and row 0.
    const uint32_t perRow = uint32_t(tilesPerRow());
    const uint32_t column = perRow ? id % perRow : 0;
    const uint32_t row = perRow ? id / perRow : 0;
    return Rect(float(column) * (_tileSize.width + float(_spacing)) + float(_margin),
                float(row) * (_tileSize.height + float(_spacing)) + float(_margin), _tileSize.width,
                _tileSize.height);
}

} // namespace kite
