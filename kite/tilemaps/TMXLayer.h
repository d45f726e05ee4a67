#pragma once

#include "kite/runtime/Value.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/tilemaps/TMXLayerData.h"
#include "kite/tilemaps/TMXTypes.h"

#include <cstdint>
#include <string>

namespace kite {

class Sprite;
class TMXLayerInfo;
class TMXMapInfo;
class TMXTilesetInfo;
struct RawPtrArray;

// One tile layer of a map drawn as a sprite batch: each non-empty cell is one quad of the batch's
// atlas, in cell order. A tile becomes a sprite child only when asked for (getTileAt); that sprite
// then drives the tile's quad. Tiles can be read, replaced, flipped and removed. Coordinates
// outside the layer, and a layer without tiles or tileset, read as empty and refuse edits.
class TMXLayer : public SpriteBatchNode, public TMXLayerData
{
public:
    static TMXLayer* create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                            TMXMapInfo* mapInfo);

    TMXLayer();
    ~TMXLayer() override;

    // The tileset may be null (a layer with no tiles to draw). False when the tileset's image
    // cannot be loaded or the batch cannot be set up.
    bool initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                             TMXMapInfo* mapInfo);
    // Builds the quads of every tile; the map calls it once after creating the layer.
    void setupTiles();
    // Frees the tile array and the atlas indices; the layer then holds no tiles.
    void releaseMap();

    Sprite* getTileAt(const Vec2& tileCoordinate);
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr);
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate, TMXTileFlags flags);
    void removeTileAt(const Vec2& tileCoordinate);
    // Where a tile sprite with anchor (0, 0) stands, in points.
    Vec2 getPositionAt(const Vec2& tileCoordinate);

    std::string getDescription() const override;

    // Takes over a malloc'ed array of width x height GIDs, frees the old one, drops the tile
    // sprites and rebuilds the quads from the new tiles.
    void setTiles(uint32_t* tiles);
    // The cell index of each quad, in atlas order; empty after releaseMap.
    std::vector<long> getAtlasIndices() const;

    using SpriteBatchNode::addChild;
    // Only tiles are children: sprites added from outside would have no cell.
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Places and flips a tile sprite for its tile and flagged GID.
    void setupTileSprite(Sprite* sprite, const Vec2& tileCoordinate, uint32_t gid);

private:
    // The cell of a tile coordinate when the layer holds tiles and a tileset; -1 otherwise, with
    // a log line naming the operation when `operation` is given.
    long editableCell(const Vec2& tileCoordinate, const char* operation) const;
    Vec2 layerPixelOffset(const Vec2& offset) const;
    void readLayerRenderProperties();
    int vertexZForTile(const Vec2& tileCoordinate) const;
    Sprite* reusedTileSprite(const Rect& rect);
    Rect tileRectInPoints(uint32_t gid) const;
    bool appendTileQuad(uint32_t gid, const Vec2& tileCoordinate);
    bool insertTileQuad(uint32_t gid, const Vec2& tileCoordinate);
    void updateTileQuad(uint32_t gid, const Vec2& tileCoordinate);
    void appendAllTileQuads();
    ssize_t atlasIndexForExistingTile(long cell) const;
    ssize_t atlasIndexForNewTile(long cell) const;
    void shiftChildAtlasIndices(ssize_t from, int by);
    bool drawsGid(uint32_t gid) const;

    uint8_t _opacity = 0;
    int _fixedVertexZ = 0;
    bool _automaticVertexZ = false;
    Sprite* _scratchTile = nullptr;
    RawPtrArray* _atlasIndices = nullptr;
    float _contentScaleFactor = 1.0f;
};

} // namespace kite
