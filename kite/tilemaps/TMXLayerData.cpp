/*
 * Keeps the data a tile layer node holds and owns: the malloc'ed tiles and one reference to the
 * tileset, both given up in the destructor. Coordinate checks go through cellOrRefusal, which
 * turns a tile into an index into the tiles or -1.
 */
#include "kite/tilemaps/TMXLayerData.h"

#include "kite/runtime/Log.h"
#include "kite/runtime/Ref.h"
#include "kite/tilemaps/TMXLayerSupport.h"
#include "kite/tilemaps/TMXTilesetInfo.h"

#include <cstdio>
#include <cstdlib>

namespace kite {

TMXLayerData::~TMXLayerData()
{
    assignRetained<TMXTilesetInfo>(_tileSet, nullptr);
    free(_tiles);
}

void TMXLayerData::setLayerSize(const Size& size)
{
    // Before there are tiles any size is taken. Afterwards only the cell count must agree: 10 x 4
    // may become 8 x 5, as both are 40 cells.
    if (_tiles && tmx::cellCount(size) != tmx::cellCount(_layerSize))
    {
        log("%s: setLayerSize: %g x %g cells do not match the %zu tiles the layer holds", _kind,
            double(size.width), double(size.height), tmx::cellCount(_layerSize));
        return;
    }
    _layerSize = size;
}

Value TMXLayerData::getProperty(const std::string& propertyName) const
{
    return tmx::propertyOf(_properties, propertyName);
}

void TMXLayerData::setTileSet(TMXTilesetInfo* tileset)
{
    assignRetained(_tileSet, tileset);
}

long TMXLayerData::cellOrRefusal(const Vec2& tile, bool editable, const char* operation) const
{
    const long cell = tmx::cellIndex(_layerSize, tile);
    // When `editable` is false, even a coordinate inside the layer gives -1.
    if (cell >= 0 && editable)
        return cell;
    if (operation)
        log("%s: %s: tile (%g, %g) is outside the layer, or the layer holds no tiles", _kind,
            operation, double(tile.x), double(tile.y));
    return -1;
}

std::string TMXLayerData::describe(int tag) const
{
    char text[100];
    snprintf(text, sizeof text, "<%s | tag = %d, size = %d,%d>", _kind, tag,
             int(_mapTileSize.width), int(_mapTileSize.height));
    return text;
}

} // namespace kite
