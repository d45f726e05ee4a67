/*
 * Builds one textured quad for each non-empty pixel of a TGA map and lets single tiles be read and
 * replaced afterwards. Initialising loads the map, counts its non-empty cells, sets up the base
 * atlas for that many items and then lays out the quads, in that order. The layout records each
 * cell's quad index under its "x,y" key, and setTile() uses that key to rewrite just one quad. The
 * node owns the map image until releaseMap(); without it, cells can no longer be read or set.
 */
#include "kite/scene/TileMapAtlas.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/TGAlib.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include "kite/platform/WindowMetrics.h"
#include <cmath>

namespace kite {

namespace {

constexpr int kBytesPerCell = 3;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kTrueColourRunLength = 10;

std::string cellKey(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

TileMapAtlas* TileMapAtlas::create(const std::string& tile, const std::string& mapFile,
                                   int tileWidth, int tileHeight)
{
    auto* node = new TileMapAtlas();
    if (!node->initWithTileFile(tile, mapFile, tileWidth, tileHeight))
    {
        // The destructor frees a map that was loaded before initialising failed.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

TileMapAtlas::~TileMapAtlas()
{
    releaseMap();
}

bool TileMapAtlas::initWithTileFile(const std::string& tile, const std::string& mapFile,
                                    int tileWidth, int tileHeight)
{
    if (!loadMap(mapFile))
        return false;
    // Counted before the base class is set up, because the count is the number of items it is
    // given, and later the upper bound for updateAtlasValues().
    _itemsToRender = countNonEmptyCells();
    if (!AtlasNode::initWithTileFile(tile, tileWidth, tileHeight, _itemsToRender))
        return false;
    // A texture smaller than one item would give every tile number a zero divisor.
    if (_itemsPerRow < 1 || _itemsPerColumn < 1)
    {
        kite::log("TileMapAtlas: the tile texture '%s' is smaller than one %d x %d item",
                  tile.c_str(), tileWidth, tileHeight);
        return false;
    }
    updateAtlasValues();
    // A map of 20 by 10 cells with 16 by 16 items gives a content size of 320 by 160.
    setContentSize(Size(static_cast<float>(_map->width * _itemWidth),
                        static_cast<float>(_map->height * _itemHeight)));
    return true;
}

bool TileMapAtlas::loadMap(const std::string& mapFile)
{
    // The old image goes first, so a failed load leaves the node without a map, not with the
    // previous one.
    releaseMap();
    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data bytes = FileUtils::getInstance()->readDataFromFile(mapFile, &kind);
    if (bytes.isNull())
    {
        FileReader::logWhyNoBytes(kind, "TileMapAtlas: cannot read the map '%s'", mapFile.c_str());
        return false;
    }
    TGAImage* map = tgaLoadBuffer(bytes.getBytes(), bytes.getSize());
    if (map == nullptr || map->status != TGAImage::OK)
    {
        kite::log("TileMapAtlas: cannot read the map '%s': it is no TGA image this engine reads",
                  mapFile.c_str());
        tgaDestroy(map);
        return false;
    }
    // Cells are read as three bytes each: only 24-bit true-colour images have that layout.
    const bool trueColour = map->type == kTrueColour || map->type == kTrueColourRunLength;
    if (!trueColour || map->pixelDepth != 24)
    {
        kite::log("TileMapAtlas: the map '%s' is not a 24-bit true-colour TGA (type %d, %d bits)",
                  mapFile.c_str(), map->type, map->pixelDepth);
        tgaDestroy(map);
        return false;
    }
    // The node takes ownership only once all checks have passed; the refusals above destroy the
    // image themselves.
    _map = map;
    return true;
}

void TileMapAtlas::releaseMap()
{
    if (_map != nullptr)
        tgaDestroy(_map);
    // Null is what cellAt() and updateAtlasValues() test for, and it keeps the destructor from
    // freeing the image a second time.
    _map = nullptr;
}

int TileMapAtlas::countNonEmptyCells() const
{
    int count = 0;
    const int cells = _map->width * _map->height;
    for (int i = 0; i < cells; ++i)
    {
        // Only a cell's first byte decides, the same test updateAtlasValues() makes; if the two
        // differed, the count would no longer match the quads. Cell 5 is tested at byte 15.
        if (_map->imageData[i * kBytesPerCell] != 0)
            ++count;
    }
    return count;
}

// Cells are named by whole coordinates: a fractional position is truncated, for the cell and
// its key alike, so that the two always name the same cell.
unsigned char* TileMapAtlas::cellAt(const Vec2& position, int* x, int* y,
                                    const char* operation) const
{
    if (_map == nullptr)
    {
        kite::log("TileMapAtlas: %s needs a map; this node has none", operation);
        return nullptr;
    }
    // (3.7, 2.2) names cell 3,2. A coordinate of -0.5 truncates to negative zero, which passes the
    // test below and names cell 0; -1 is refused.
    const float column = std::trunc(position.x);
    const float row = std::trunc(position.y);
    // Compared as floats, so that no huge or non-finite coordinate is ever cast.
    if (!(column >= 0 && row >= 0 && column < _map->width && row < _map->height))
    {
        kite::log("TileMapAtlas: %s at (%g, %g) is outside the %d x %d map", operation, position.x,
                  position.y, _map->width, _map->height);
        return nullptr;
    }
    *x = static_cast<int>(column);
    *y = static_cast<int>(row);
    // Cells lie row after row: in a map 10 wide, cell 3,2 is number 23 and starts at byte 69.
    return _map->imageData + (*x + *y * _map->width) * kBytesPerCell;
}

Color3B TileMapAtlas::getTileAt(const Vec2& position) const
{
    int x = 0;
    int y = 0;
    const unsigned char* cell = cellAt(position, &x, &y, "getTileAt");
    if (cell == nullptr)
        return Color3B::BLACK;
    return Color3B(cell[0], cell[1], cell[2]);
}

void TileMapAtlas::setTile(const Color3B& tile, const Vec2& position)
{
    // Storing 0 would make the cell count as empty while its quad stayed, and the next setTile()
    // on it would stop at the empty-cell check.
    if (tile.r == 0)
    {
        kite::log("TileMapAtlas: setTile with tile 0 refused: an empty cell takes no quad");
        return;
    }
    int x = 0;
    int y = 0;
    unsigned char* cell = cellAt(position, &x, &y, "setTile");
    // Empty cells have no quad to rewrite.
    if (cell == nullptr || cell[0] == 0)
        return;
    // Looked up before the bytes change, so a cell without a recorded quad keeps its old tile.
    const auto found = _positionToAtlasIndex.find(cellKey(x, y));
    if (found == _positionToAtlasIndex.end())
        return;
    cell[0] = tile.r;
    cell[1] = tile.g;
    cell[2] = tile.b;
    updateQuad(tile, x, y, found->second.asInt());
}

void TileMapAtlas::updateAtlasValues()
{
    if (_map == nullptr || _textureAtlas == nullptr || _itemsPerRow < 1)
        return;
    // Indices are handed out again from 0, so entries of an earlier layout must not survive.
    _positionToAtlasIndex.clear();
    ssize_t index = 0;
    // Column by column, as the quad indices of existing maps are laid out.
    for (int x = 0; x < _map->width; ++x)
    {
        // setTile() neither empties nor fills a cell, so the count taken at initialising still
        // holds when this runs again. In a 2 by 2 map with only cells 0,1 and 1,0 filled, 0,1 gets
        // index 0 and 1,0 gets index 1.
        for (int y = 0; y < _map->height && index < _itemsToRender; ++y)
        {
            const unsigned char* cell = _map->imageData + (x + y * _map->width) * kBytesPerCell;
            if (cell[0] == 0)
                continue;
            updateQuad(Color3B(cell[0], cell[1], cell[2]), x, y, index);
            _positionToAtlasIndex[cellKey(x, y)] = Value(static_cast<int>(index));
            ++index;
        }
    }
}

void TileMapAtlas::updateQuad(const Color3B& tile, int x, int y, ssize_t index)
{
    // A script may have taken the atlas away, or given one too small for the map.
    if (_textureAtlas == nullptr || _textureAtlas->getTexture() == nullptr
        || index >= _textureAtlas->getCapacity())
        return;
    Texture2D* texture = _textureAtlas->getTexture();
    // With 8 items per row, tile 19 lies in column 3 of row 2, both counted from 0.
    const int column = tile.r % _itemsPerRow;
    const int row = tile.r / _itemsPerRow;
    // Item sizes are scaled to pixels because the texture is measured in pixels. A 16-wide item at
    // scale 2 covers 32 of them, so in a texture 256 wide column 3 runs from 0.375 to 0.5.
    const float scale = WindowMetrics::ofWindow().contentScale;
    const float itemPixelsWide = _itemWidth * scale;
    const float itemPixelsHigh = _itemHeight * scale;
    const auto textureWide = static_cast<float>(texture->getPixelsWide());
    const auto textureHigh = static_cast<float>(texture->getPixelsHigh());
    const float left = column * itemPixelsWide / textureWide;
    const float right = left + itemPixelsWide / textureWide;
    const float top = row * itemPixelsHigh / textureHigh;
    const float bottom = top + itemPixelsHigh / textureHigh;

    const auto x0 = static_cast<float>(x * _itemWidth);
    const auto x1 = static_cast<float>(x * _itemWidth + _itemWidth);
    const auto y0 = static_cast<float>(y * _itemHeight);
    const auto y1 = static_cast<float>(y * _itemHeight + _itemHeight);
    // The colour is stored in the quad's corners, so a quad shows the node's colour and opacity as
    // they were when it was last written.
    const Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    V3F_C4B_T2F_Quad quad;
    // Texture rows count downwards and map rows upwards, so the upper corners, at y1, take `top`,
    // the smaller texture coordinate.
    quad.tl = {Vec3(x0, y1, 0), color, Tex2F(left, top)};
    quad.tr = {Vec3(x1, y1, 0), color, Tex2F(right, top)};
    quad.bl = {Vec3(x0, y0, 0), color, Tex2F(left, bottom)};
    quad.br = {Vec3(x1, y0, 0), color, Tex2F(right, bottom)};
    // Also raises the atlas's quad count to cover the index.
    _textureAtlas->updateQuad(quad, index);
}

} // namespace kite
