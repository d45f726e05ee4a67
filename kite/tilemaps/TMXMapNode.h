#pragma once

#include "kite/runtime/Value.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Node.h"
#include "kite/tilemaps/TMXObjectGroup.h"

#include <string>

namespace kite {

class TMXLayerInfo;
class TMXMapInfo;
class TMXTilesetInfo;

// What both tile-map nodes keep of a map: its sizes, object groups and properties, and the
// building of one layer node per visible layer. Subclasses make the layer nodes.
class TMXMapNode : public Node
{
public:
    const Size& getMapSize() const { return _mapSize; }
    void setMapSize(const Size& size) { _mapSize = size; }
    const Size& getTileSize() const { return _tileSize; }
    void setTileSize(const Size& size) { _tileSize = size; }
    int getMapOrientation() const { return _mapOrientation; }
    void setMapOrientation(int orientation) { _mapOrientation = orientation; }
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }
    Vector<TMXObjectGroup*>& getObjectGroups() { return _objectGroups; }
    void setObjectGroups(const Vector<TMXObjectGroup*>& groups) { _objectGroups = groups; }
    const ValueMap& getProperties() const { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }

    // The first group of that name, or null.
    TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
    // A copy of the map's property, or an empty Value.
    Value getProperty(const std::string& propertyName) const;
    // A copy of the GID's tile properties (a map), or an empty Value; flip bits must be cleared.
    Value getPropertiesForGID(int gid) const;

    // The tileset a layer draws from: the last one holding the layer's first drawable GID.
    static TMXTilesetInfo* findTilesetForLayer(TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);

protected:
    // The first child of the layer class with that layer name, or null.
    template <class Layer>
    Layer* findLayer(const std::string& layerName) const
    {
        for (Node* child : _children)
        {
            auto* layer = dynamic_cast<Layer*>(child);
            if (layer && layer->getLayerName() == layerName)
                return layer;
        }
        return nullptr;
    }
    // Autoreleased, or null when the map info is null or a layer cannot be made.
    template <class Map>
    static Map* createFromMapInfo(TMXMapInfo* mapInfo)
    {
        auto* map = new Map();
        if (map->initWithMapInfo(mapInfo))
        {
            map->autorelease();
            return map;
        }
        map->release();
        return nullptr;
    }
    // Reads the map and builds its layers; false, with a log line, when the map cannot be shown.
    bool initWithMapInfo(TMXMapInfo* mapInfo);
    // The layer node of one visible layer with its tileset; null fails the map.
    virtual Node* makeLayer(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo,
                            TMXMapInfo* mapInfo) = 0;
    std::string describe(const char* kind) const;

    Size _mapSize;
    Size _tileSize;
    int _mapOrientation = 0;
    Vector<TMXObjectGroup*> _objectGroups;
    ValueMap _properties;
    ValueMapIntKey _tileProperties;
};

} // namespace kite
