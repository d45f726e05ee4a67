#pragma once

#include "kite/render/PrimitiveCommand.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Value.h"
#include "kite/scene/Node.h"
#include "kite/tilemaps/TMXLayerData.h"
#include "kite/tilemaps/TMXTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {

class IndexBuffer;
class Primitive;
class Sprite;
class Texture2D;
class TMXLayerInfo;
class TMXMapInfo;
class TMXTilesetInfo;
class VertexBuffer;
class VertexData;

namespace experimental {

// One tile layer drawn from a vertex buffer holding a quad per tile, built when the tiles change.
// Frames where the layer, its transform or its tiles moved cull the tiles against the window and
// write the indices of the visible ones, grouped by vertex Z: one draw command per group. A tile
// asked for with getTileAt becomes an ordinary child sprite and its quad is dropped.
class TMXLayer : public Node, public TMXLayerData
{
public:
    // Null when the tileset's image cannot be loaded. A null tileset gives a layer that draws
    // nothing and refuses tile edits.
    static TMXLayer* create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                            TMXMapInfo* mapInfo);

    TMXLayer();
    ~TMXLayer() override;

    // Reads the render properties; the map calls it once after creating the layer.
    void setupTiles();

    Sprite* getTileAt(const Vec2& tileCoordinate);
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr);
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate, TMXTileFlags flags);
    void removeTileAt(const Vec2& tileCoordinate);
    Vec2 getPositionAt(const Vec2& tileCoordinate);
    void setupTileSprite(Sprite* sprite, const Vec2& tileCoordinate, uint32_t gid);

    std::string getDescription() const override;
    void removeChild(Node* child, bool cleanup) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // What the last draw built, for inspection.
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }
    const std::map<int, int>& getVertexZOffsets() const { return _vertexZOffsets; }
    // Per vertex Z, the indices the last culling wrote (start and count in indices).
    std::map<int, std::pair<int, int>> getPrimitiveRanges() const;
    // The indices written by the last culling, whatever their width on the GPU.
    std::vector<uint32_t> getIndices() const;
    bool usesWideIndices() const { return _wideIndices; }

private:
    bool initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                             TMXMapInfo* mapInfo);
    void buildTileToNodeTransform();
    long editableCell(const Vec2& tileCoordinate, const char* operation) const;
    int vertexZForTile(int x, int y) const;
    void markCell(long cell, uint32_t gid);
    void rebuildTileQuads();
    void uploadVertices();
    void cullTiles(const Rect& nodeRect);
    void writeQuadIndices(size_t slot, int quad);
    void uploadIndices();
    void refreshPrimitives();
    Rect tileRectInPoints(uint32_t gid) const;

    Texture2D* _texture = nullptr;
    // Tiles turned into sprites: the sprite and the flagged GID it stands for.
    std::map<long, std::pair<Sprite*, uint32_t>> _spriteTiles;
    int _fixedVertexZ = 0;
    bool _automaticVertexZ = false;
    Mat4 _tileToNodeTransform;
    bool _quadsDirty = true;
    std::vector<int> _tileToQuadIndex;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    // 16-bit while every vertex fits, else 32-bit; only one of them is used.
    bool _wideIndices = false;
    std::vector<uint16_t> _indices16;
    std::vector<uint32_t> _indices32;
    std::map<int, int> _vertexZOffsets;
    std::unordered_map<int, int> _vertexZVisibleCounts;
    std::vector<std::unique_ptr<PrimitiveCommand>> _renderCommands;
    bool _visibleDirty = true;
    VertexBuffer* _vertexBuffer = nullptr;
    VertexData* _vertexData = nullptr;
    IndexBuffer* _indexBuffer = nullptr;
    std::map<int, Primitive*> _primitives;
};

} // namespace experimental
} // namespace kite
