#include "kite/editor-support/studio/GameMapReader.h"

#include "kite/editor-support/studio/PlaceholderNode.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/platform/__String.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "kite/tilemaps/TMXTiledMap.h"

#include <cstddef>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo gameMapReaderType("GameMapReader",
                                                      &GameMapReader::createInstance);

// Whether some tile of the layer belongs to the tileset or one after it in the map.
bool layerUsesTileset(const kite::TMXLayerInfo& layer, const kite::TMXTilesetInfo& tileset)
{
    if (!layer._tiles || layer._layerSize.width <= 0 || layer._layerSize.height <= 0)
        return false;
    const size_t cells =
        static_cast<size_t>(layer._layerSize.width) * static_cast<size_t>(layer._layerSize.height);
    for (size_t cell = 0; cell < cells; ++cell)
    {
        const uint32_t gid = layer._tiles[cell];
        if (gid != 0 && (gid & kite::TMXFlippedMask) >= tileset._firstGid)
            return true;
    }
    return false;
}

bool layerIsCovered(const kite::TMXLayerInfo& layer, const kite::TMXMapInfo& map)
{
    if (!layer._visible)
        return true;
    const auto& tilesets = map.getTilesets();
    for (auto tileset = tilesets.rbegin(); tileset != tilesets.rend(); ++tileset)
        if (*tileset && layerUsesTileset(layer, **tileset))
            return true;
    return false;
}

// True when every visible layer of the map has a tile (flip bits aside) that one of the map's
// tilesets covers; otherwise failingLayer names the first layer that has none (empty when the map
// has no layers).
bool tilesAreCovered(const kite::TMXMapInfo& map, std::string& failingLayer)
{
    failingLayer.clear();
    const auto& layers = map.getLayers();
    if (layers.empty())
        return false;
    for (const kite::TMXLayerInfo* layer : layers)
    {
        if (layer && !layerIsCovered(*layer, map))
        {
            failingLayer = layer->_name;
            return false;
        }
    }
    return true;
}

std::string gidErrorText(const std::string& layerName)
{
    const kite::__String* text = kite::__String::createWithFormat(
        "Some error of gid are in TMX Layer '%s'", layerName.c_str());
    return text ? text->getString() : std::string();
}

} // namespace

GameMapReader* GameMapReader::getInstance()
{
    static GameMapReader* instance = new GameMapReader();
    return instance;
}

kite::Ref* GameMapReader::createInstance()
{
    return getInstance();
}

kite::Node* GameMapReader::createNodeOfFile(const std::string& path,
                                            const flatbuffers::Table* options)
{
    // A file that does not parse cannot be checked, and fails as a map whose layers are at fault.
    std::string failingLayer;
    kite::TMXMapInfo* map = kite::TMXMapInfo::create(path);
    if (!map || !tilesAreCovered(*map, failingLayer))
    {
        kite::Node* placeholder =
            PlaceholderNode::create(*this, options, gidErrorText(failingLayer));
        // Only the map itself takes the file's scale.
        if (placeholder)
            placeholder->setScale(1.0f);
        return placeholder;
    }
    kite::TMXTiledMap* tiledMap = kite::TMXTiledMap::create(path);
    if (tiledMap)
        setPropsWithFlatBuffers(tiledMap, options);
    return tiledMap;
}

} // namespace studio
