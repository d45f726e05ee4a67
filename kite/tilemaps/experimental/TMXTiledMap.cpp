/*
 * Builds map nodes from a TMX file or from TMX text. Both entry points parse into a TMXMapInfo and
 * meet in createWithMapInfo, which turns staggered maps away before the shared creation in the
 * base class runs. makeLayer and getLayer must agree on the layer class, since the lookup asks for
 * the type that makeLayer creates.
 */
#include "kite/tilemaps/experimental/TMXTiledMap.h"

#include "kite/runtime/Log.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "kite/tilemaps/experimental/TMXLayer.h"

namespace kite::experimental {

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
    // Its tile placement has no staggered layout: every tile would land on its neighbours.
    if (mapInfo && mapInfo->getOrientation() == TMXOrientationStaggered)
    {
        log("FastTMXTiledMap: staggered maps are drawn by the classic map (kite::TMXTiledMap) "
            "only");
        return nullptr;
    }
    // A null mapInfo passes the test above too, so createFromMapInfo settles what a null one
    // yields.
    return createFromMapInfo<TMXTiledMap>(mapInfo);
}

Node* TMXTiledMap::makeLayer(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo)
{
    // Tiles are set up only on a layer that was created; otherwise the caller gets null.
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
    return describe("FastTMXTiledMap");
}

} // namespace kite::experimental
