#pragma once

#include "kite/tilemaps/TMXMapNode.h"

namespace kite::experimental {

class TMXLayer;

// A TMX map whose layers draw from vertex buffers of their tiles (experimental::TMXLayer),
// culled to the window: it draws layers too large for a sprite batch. Staggered maps are refused.
class TMXTiledMap : public TMXMapNode
{
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    static TMXTiledMap* createWithXML(const std::string& tmxString,
                                      const std::string& resourcePath);

    TMXLayer* getLayer(const std::string& layerName) const;
    std::string getDescription() const override;

private:
    static TMXTiledMap* createWithMapInfo(TMXMapInfo* mapInfo);
    Node* makeLayer(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) override;
};

} // namespace kite::experimental
