#include "kite/tilemaps/TMXMapNode.h"

#include "kite/runtime/Log.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXLayerSupport.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "kite/tilemaps/TMXTilesetInfo.h"

#include <algorithm>

namespace kite {

TMXObjectGroup* TMXMapNode::getObjectGroup(const std::string& groupName) const
{
    for (TMXObjectGroup* group : _objectGroups)
        if (group && group->getGroupName() == groupName)
            return group;
    return nullptr;
}

Value TMXMapNode::getProperty(const std::string& propertyName) const
{
    return tmx::propertyOf(_properties, propertyName);
}

Value TMXMapNode::getPropertiesForGID(int gid) const
{
    const auto found = _tileProperties.find(gid);
    return found != _tileProperties.end() ? found->second : Value();
}

TMXTilesetInfo* TMXMapNode::findTilesetForLayer(TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo)
{
    const uint32_t* tiles = layerInfo->_tiles;
    if (!tiles)
        return nullptr;
    const size_t cells = tmx::cellCount(layerInfo->_layerSize);
    const auto& tilesets = mapInfo->getTilesets();
    for (auto tileset = tilesets.rbegin(); tileset != tilesets.rend(); ++tileset)
    {
        if (!*tileset)
            continue;
        for (size_t cell = 0; cell < cells; ++cell)
        {
            const uint32_t gid = tiles[cell];
            if (gid != 0 && (gid & TMXFlippedMask) >= (*tileset)->_firstGid)
                return *tileset;
        }
    }
    return nullptr;
}

bool TMXMapNode::initWithMapInfo(TMXMapInfo* mapInfo)
{
    setContentSize(Size::ZERO);
    if (!mapInfo)
        return false;
    _mapSize = mapInfo->getMapSize();
    _tileSize = mapInfo->getTileSize();
    _mapOrientation = mapInfo->getOrientation();
    _objectGroups = mapInfo->getObjectGroups();
    _properties = mapInfo->getProperties();
    _tileProperties = mapInfo->getTileProperties();

    int counter = 0;
    for (TMXLayerInfo* layerInfo : mapInfo->getLayers())
    {
        if (!layerInfo || !layerInfo->_visible)
            continue;
        // Tags count the file's visible layers, drawn or not.
        const int index = counter++;
        TMXTilesetInfo* tileset = findTilesetForLayer(layerInfo, mapInfo);
        if (!tileset)
        {
            log("TMXTiledMap: layer \"%s\" holds no tile of any tileset and is not drawn",
                layerInfo->_name.c_str());
            continue;
        }
        Node* layer = makeLayer(tileset, layerInfo, mapInfo);
        if (!layer)
            return false;
        Node::addChild(layer, index, index);
        const Size& size = layer->getContentSize();
        const Size& current = getContentSize();
        setContentSize(
            Size(std::max(current.width, size.width), std::max(current.height, size.height)));
    }
    return true;
}

std::string TMXMapNode::describe(const char* kind) const
{
    char text[100];
    snprintf(text, sizeof text, "<%s | Tag = %d, Layers = %d", kind, _tag, int(_children.size()));
    return text;
}

} // namespace kite
