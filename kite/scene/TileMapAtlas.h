#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"
#include "kite/scene/AtlasNode.h"

#include <string>

namespace kite {

struct TGAImage;

// A tile map whose cells are the pixels of a 24-bit TGA image: a pixel's red byte names the tile
// (0 is an empty cell), counted left to right and top to bottom in the tile texture. Row 0 of the
// map is its bottom row. Only non-empty cells get a quad.
class TileMapAtlas : public AtlasNode
{
public:
    // Null when either file cannot be read or the map is not a true-colour 24-bit TGA.
    static TileMapAtlas* create(const std::string& tile, const std::string& mapFile, int tileWidth,
                                int tileHeight);
    TileMapAtlas() = default;
    ~TileMapAtlas() override;

    bool initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth,
                          int tileHeight);
    // The cell's bytes, r naming its tile; black with a log line outside the map or without one.
    Color3B getTileAt(const Vec2& position) const;
    // Replaces the tile of a non-empty cell and redraws its quad. Empty cells stay empty; a tile of
    // r = 0, a cell outside the map and a node without a map are refused with a log line.
    void setTile(const Color3B& tile, const Vec2& position);
    // Frees the map image; the quads already built stay.
    void releaseMap();
    void updateAtlasValues() override;

    // Cell "x,y" to the index of its quad.
    const ValueMap& getPositionToAtlasIndex() const { return _positionToAtlasIndex; }

private:
    bool loadMap(const std::string& mapFile);
    int countNonEmptyCells() const;
    // The map cell holding the position and its whole coordinates, or null with a log line
    // naming the operation.
    unsigned char* cellAt(const Vec2& position, int* x, int* y, const char* operation) const;
    void updateQuad(const Color3B& tile, int x, int y, ssize_t index);

    ValueMap _positionToAtlasIndex;
    int _itemsToRender = 0;
    TGAImage* _map = nullptr;
};

} // namespace kite
