#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"
#include "kite/tilemaps/TMXTypes.h"

#include <cstdint>
#include <string>

namespace kite {

class TMXTilesetInfo;

// What both tile-layer nodes keep of their layer: its name, size, tiles and tileset, the map's
// tile size and orientation, and its properties. `kind` names the layer in its log lines.
class TMXLayerData
{
public:
    const std::string& getLayerName() const { return _layerName; }
    void setLayerName(const std::string& name) { _layerName = name; }
    const Size& getLayerSize() const { return _layerSize; }
    // A size of another cell count than the tiles held is refused with a log line: the tiles
    // would be read past their end.
    void setLayerSize(const Size& size);
    const Size& getMapTileSize() const { return _mapTileSize; }
    void setMapTileSize(const Size& size) { _mapTileSize = size; }
    int getLayerOrientation() const { return _layerOrientation; }
    void setLayerOrientation(int orientation) { _layerOrientation = orientation; }
    const ValueMap& getProperties() const { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    // A copy of the property, or an empty Value.
    Value getProperty(const std::string& propertyName) const;
    TMXTilesetInfo* getTileSet() const { return _tileSet; }
    // Takes a reference to the new tileset and drops the one to the old.
    void setTileSet(TMXTilesetInfo* tileset);
    const uint32_t* getTiles() const { return _tiles; }

protected:
    explicit TMXLayerData(const char* kind)
        : _kind(kind)
    {
    }
    ~TMXLayerData();
    TMXLayerData(const TMXLayerData&) = delete;
    TMXLayerData& operator=(const TMXLayerData&) = delete;

    // The cell of a tile coordinate inside the layer, or -1; a refusal is logged when
    // `operation` is given.
    long cellOrRefusal(const Vec2& tile, bool editable, const char* operation) const;
    // "<KIND | tag = T, size = W,H>".
    std::string describe(int tag) const;

    const char* _kind;
    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    // GIDs with flip bits, width x height, row 0 first; malloc'ed and owned.
    uint32_t* _tiles = nullptr;
    TMXTilesetInfo* _tileSet = nullptr;
    int _layerOrientation = TMXOrientationOrthogonal;
    ValueMap _properties;
};

} // namespace kite
