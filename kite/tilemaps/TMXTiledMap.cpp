/*
 * Builds a map node whose layers draw through sprite batches. Both public factories turn their
 * input into a map record and hand it to the shared createFromMapInfo; makeLayer is the override
 * that turns one layer record into a node.
 */
#include "kite/tilemaps/TMXTiledMap.h"

#include "kite/render/TextureAtlas.h"
#include "kite/runtime/Log.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXLayerSupport.h"
#include "kite/tilemaps/TMXMapInfo.h"

namespace kite {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile)
{
    return createWithMapInfo(TMXMapInfo::create(tmxFile));
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString,
                                        const std::string& resourcePath)
{
    return createWithMapInfo(TMXMapInfo::createWithXML(tmxString, resourcePath));
}

TMXTiledMap* TMXTiledMap::createWithMapInfo(TMXMapInfo* mapInfo)
{
    return createFromMapInfo<TMXTiledMap>(mapInfo);
}

Node* TMXTiledMap::makeLayer(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo)
{
    // Checked before the layer is created, because a batch cannot take more than MAX_CAPACITY
    // tiles. Empty cells do not count, so a large but sparse layer can still pass.
    const size_t filled = tmx::filledCellCount(layerInfo->_tiles, layerInfo->_layerSize);
    if (filled > size_t(TextureAtlas::MAX_CAPACITY))
    {
        log("TMXTiledMap: layer \"%s\" has %zu tiles, more than the %zd a sprite batch holds; "
            "the fast map (kite::experimental::TMXTiledMap) draws it",
            layerInfo->_name.c_str(), filled, TextureAtlas::MAX_CAPACITY);
        return nullptr;
    }
    TMXLayer* layer = TMXLayer::create(tileset, layerInfo, mapInfo);
    if (layer)
        layer->setupTiles();
    return layer;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const
{
    return findLayer<TMXLayer>(layerName);
}

std::string TMXTiledMap::getDescription() const
{
    return describe("TMXTiledMap");
}

} // namespace kite
