#pragma once

#include "kite/tilemaps/TMXMapNode.h"

namespace kite {

class TMXLayer;

// A TMX map drawn through sprite batches: one TMXLayer per visible layer, tagged and ordered by
// its place among the file's visible layers.
class TMXTiledMap : public TMXMapNode
{
public:
    // Null when the map cannot be read, or a layer cannot be drawn.
    static TMXTiledMap* create(const std::string& tmxFile);
    static TMXTiledMap* createWithXML(const std::string& tmxString,
                                      const std::string& resourcePath);

    // The first layer child of that name, or null.
    TMXLayer* getLayer(const std::string& layerName) const;
    std::string getDescription() const override;

private:
    static TMXTiledMap* createWithMapInfo(TMXMapInfo* mapInfo);
    Node* makeLayer(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) override;
};

} // namespace kite
