/*
 * Draws a tile layer from one buffer of quads and rewrites only the indices as the view moves.
 * Changes to _tiles go through markCell, which sets the dirty flags; the next draw rebuilds the
 * quads, culls cells, uploads indices and updates one primitive per vertex Z, in that order, since
 * each step reads what the one before wrote. A tile lives either in _tiles or, after getTileAt, in
 * _spriteTiles, and getTileGIDAt looks in both. setupTiles has to run before the first draw,
 * because it fills the image size that texture coordinates are divided by.
 */
#include "kite/tilemaps/experimental/TMXLayer.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/Primitive.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/VertexBuffer.h"
#include "kite/render/VertexData.h"
#include "kite/render/VertexStreamAttribute.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"
#include "kite/scene/ContentScale.h"
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXLayerSupport.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "kite/tilemaps/TMXTilesetInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kite::experimental {
namespace {

// Vertices a 16-bit index can address; a layer with more quads draws with 32-bit indices.
constexpr size_t kShortIndexVertices = 65536;

} // namespace

TMXLayer* TMXLayer::create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                           TMXMapInfo* mapInfo)
{
    auto* layer = new TMXLayer();
    if (layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo))
    {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

TMXLayer::TMXLayer()
    : TMXLayerData("FastTMXLayer")
{
}

TMXLayer::~TMXLayer()
{
    assignRetained<Texture2D>(_texture, nullptr);
    assignRetained<VertexData>(_vertexData, nullptr);
    assignRetained<VertexBuffer>(_vertexBuffer, nullptr);
    assignRetained<IndexBuffer>(_indexBuffer, nullptr);
    // Balances the retain in refreshPrimitives; the map holds plain pointers.
    for (auto& entry : _primitives)
        entry.second->release();
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                                   TMXMapInfo* mapInfo)
{
    if (!layerInfo || !mapInfo)
    {
        log("FastTMXLayer: create needs a layer record and a map record");
        return false;
    }
    if (tilesetInfo)
    {
        Texture2D* texture = tmx::loadTilesetTexture(tilesetInfo, layerInfo->_name);
        if (!texture)
            return false;
        assignRetained(_texture, texture);
    }
    _layerName = layerInfo->_name;
    _layerSize = layerInfo->_layerSize;
    _tiles = tmx::copyTiles(layerInfo);
    _quadsDirty = true;
    setOpacity(layerInfo->_opacity);
    _properties = layerInfo->getProperties();
    setTileSet(tilesetInfo);
    _mapTileSize = mapInfo->getTileSize();
    _layerOrientation = mapInfo->getOrientation();

    // The offset is in tiles and its y grows downward, so it is negated for the node. With 32x32
    // tiles an orthogonal offset (2, 3) gives (64, -96); with 64x32 tiles an isometric (2, 1)
    // gives (32, -48).
    const Vec2& offset = layerInfo->_offset;
    const float mw = _mapTileSize.width;
    const float mh = _mapTileSize.height;
    Vec2 pixels;
    if (_layerOrientation == TMXOrientationOrthogonal)
        pixels = Vec2(offset.x * mw, -offset.y * mh);
    else if (_layerOrientation == TMXOrientationIsometric)
        pixels = Vec2(mw / 2 * (offset.x - offset.y), mh / 2 * (-offset.x - offset.y));
    setPosition(contentscale::toPoints(pixels));
    setContentSize(contentscale::toPoints(
        Size(_layerSize.width * _mapTileSize.width, _layerSize.height * _mapTileSize.height)));
    buildTileToNodeTransform();
    setGLProgram(GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor"));
    _automaticVertexZ = false;
    _fixedVertexZ = 0;
    return true;
}

// Builds the matrix that takes a tile coordinate to the lower left corner of its cell, in points.
// Rows count down while node y counts up: in an orthogonal layer 10 rows high with 32-point tiles,
// row 0 lands at y 288 and row 9 at y 0. cullTiles inverts this matrix, so drawing and culling
// stay in step.
void TMXLayer::buildTileToNodeTransform()
{
    const float w = _mapTileSize.width / contentscale::factor();
    const float h = _mapTileSize.height / contentscale::factor();
    const float width = _layerSize.width;
    const float height = _layerSize.height;
    switch (_layerOrientation)
    {
    case TMXOrientationOrthogonal:
        _tileToNodeTransform = Mat4(w, 0, 0, 0, 0, -h, 0, (height - 1) * h, 0, 0, 1, 0, 0, 0, 0, 1);
        break;
    case TMXOrientationIsometric:
        _tileToNodeTransform = Mat4(w / 2, -w / 2, 0, (width - 1) * w / 2, -h / 2, -h / 2, 0,
                                    (height - 1) * h, 0, 0, 1, 0, 0, 0, 0, 1);
        break;
    case TMXOrientationHexagonal:
        _tileToNodeTransform =
            Mat4(0.8660254f * h, 0, 0, 0, -h / 2, -h, 0, (height - 1) * h, 0, 0, 1, 0, 0, 0, 0, 1);
        break;
    default:
        _tileToNodeTransform = Mat4::IDENTITY;
        break;
    }
}

void TMXLayer::setupTiles()
{
    if (!_texture || !_tileSet)
        return;
    // getRectForGID derives the tiles per row from this size; while it is empty, every GID maps to
    // the same rectangle.
    _tileSet->_imageSize = _texture->getContentSizeInPixels();
    _texture->setAliasTexParameters();
    const auto vertexZ = _properties.find("kt_vertexz");
    if (vertexZ == _properties.end())
        return;
    // "automatic" gives cells a Z by their place and switches to the alpha test program; any other
    // value is read as one integer Z for the whole layer, which then forms a single draw group.
    if (vertexZ->second.asString() == "automatic")
    {
        _automaticVertexZ = true;
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColorAlphaTest");
        if (!program)
            return;
        setGLProgram(program);
        // OpenGL sets a uniform on the program in use, so this comes before the uniform call.
        program->use();
        program->setUniformLocationWith1f(
            program->getUniformLocationForName(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE),
            getProperty("kt_alpha_func").asFloat());
    }
    else
        _fixedVertexZ = vertexZ->second.asInt();
}

// Automatic Z rises toward the bottom of the map. In a 10x10 orthogonal layer row 0 gets -10 and
// row 9 gets -1; in an isometric one cell (0, 0) gets -20 and (9, 9) gets -2. Tiles sharing a Z
// share a primitive, so this also decides how many draw commands there are.
int TMXLayer::vertexZForTile(int x, int y) const
{
    if (!_automaticVertexZ)
        return _fixedVertexZ;
    switch (_layerOrientation)
    {
    case TMXOrientationOrthogonal:
        return tmx::wholePart(-(double(_layerSize.height) - y));
    case TMXOrientationIsometric:
        return tmx::wholePart(
            -(double(int(_layerSize.width + _layerSize.height)) - (double(x) + y)));
    default:
        return 0;
    }
}

Vec2 TMXLayer::getPositionAt(const Vec2& tile)
{
    return PointApplyTransform(tile, _tileToNodeTransform);
}

std::string TMXLayer::getDescription() const
{
    return describe(_tag);
}

long TMXLayer::editableCell(const Vec2& tile, const char* operation) const
{
    return cellOrRefusal(tile, _tiles && _tileSet && _texture, operation);
}

Rect TMXLayer::tileRectInPoints(uint32_t gid) const
{
    return contentscale::toPoints(_tileSet->getRectForGID(gid));
}

void TMXLayer::markCell(long cell, uint32_t gid)
{
    if (_tiles[cell] == gid)
        return;
    _tiles[cell] = gid;
    _quadsDirty = true;
    _visibleDirty = true;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tile, TMXTileFlags* flags)
{
    const long cell = editableCell(tile, nullptr);
    uint32_t gid = cell >= 0 ? _tiles[cell] : 0;
    // A zero cell may be a tile that getTileAt turned into a sprite, whose GID is kept in
    // _spriteTiles. A refused coordinate yields GID 0 and cleared flags.
    if (cell >= 0 && gid == 0)
    {
        const auto sprite = _spriteTiles.find(cell);
        if (sprite != _spriteTiles.end())
            gid = sprite->second.second;
    }
    if (flags)
        *flags = TMXTileFlags(gid & TMXFlippedAll);
    return gid & TMXFlippedMask;
}

Sprite* TMXLayer::getTileAt(const Vec2& tile)
{
    TMXTileFlags flags = TMXTileFlags(0);
    const uint32_t gid = getTileGIDAt(tile, &flags);
    if (gid == 0)
        return nullptr;
    // No range check is needed here: a nonzero GID means editableCell accepted the coordinate.
    const long cell = tmx::cellIndex(_layerSize, tile);
    const auto existing = _spriteTiles.find(cell);
    if (existing != _spriteTiles.end())
        return existing->second.first;
    Sprite* sprite = Sprite::createWithTexture(_texture, tileRectInPoints(gid), false);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(getPositionAt(tile));
    sprite->setPositionZ(float(vertexZForTile(int(tile.x), int(tile.y))));
    sprite->setOpacity(getOpacity());
    // removeChild finds the _spriteTiles entry by this tag, so changing it would leave a stale
    // entry behind.
    sprite->setTag(int(cell));
    addChild(sprite, int(cell), int(cell));
    _spriteTiles[cell] = {sprite, gid | uint32_t(flags)};
    // Zeroing the cell drops its quad at the next rebuild, so the tile is not drawn twice. The GID
    // was stored with the sprite just before, which keeps getTileGIDAt answering as it did.
    markCell(cell, 0);
    return sprite;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tile)
{
    setTileGID(gid, tile, TMXTileFlags(0));
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tile, TMXTileFlags flags)
{
    const long cell = editableCell(tile, "setTileGID");
    if (cell < 0)
        return;
    // Flip bits may come in through either argument and are merged: gid 0x80000005 with the
    // vertical flag 0x40000000 becomes 0xC0000005.
    const uint32_t flagged = (gid & TMXFlippedMask) | ((gid | uint32_t(flags)) & TMXFlippedAll);
    TMXTileFlags currentFlags = TMXTileFlags(0);
    const uint32_t current = getTileGIDAt(tile, &currentFlags);
    if ((current | uint32_t(currentFlags)) == flagged)
        return;
    if ((flagged & TMXFlippedMask) == 0)
    {
        removeTileAt(tile);
        return;
    }
    const auto sprite = _spriteTiles.find(cell);
    // A tile that is already a sprite stays one, so pointers returned by getTileAt keep referring
    // to it. Its cell in _tiles stays 0 and no quads need rebuilding.
    if (current != 0 && sprite != _spriteTiles.end())
    {
        const Rect rect = tileRectInPoints(flagged);
        sprite->second.first->setTextureRect(rect, false, rect.size);
        sprite->second.first->setLocalZOrder(int(cell));
        if ((flagged & TMXFlippedAll) != 0)
            setupTileSprite(sprite->second.first, tile, flagged);
        sprite->second.second = flagged;
        return;
    }
    markCell(cell, flagged);
}

void TMXLayer::removeTileAt(const Vec2& tile)
{
    const long cell = editableCell(tile, "removeTileAt");
    if (cell < 0 || getTileGIDAt(tile) == 0)
        return;
    // Covers both forms of a tile: for a quad this clears the cell, for a sprite the cell is
    // already 0 and removeChild erases the entry.
    markCell(cell, 0);
    const auto sprite = _spriteTiles.find(cell);
    if (sprite != _spriteTiles.end())
        removeChild(sprite->second.first, true);
}

void TMXLayer::removeChild(Node* child, bool cleanup)
{
    if (!child)
        return;
    // Other children may carry a tag equal to a cell index, so the pointer has to match as well.
    const auto sprite = _spriteTiles.find(child->getTag());
    if (sprite != _spriteTiles.end() && sprite->second.first == child)
        _spriteTiles.erase(sprite);
    Node::removeChild(child, cleanup);
}

void TMXLayer::setupTileSprite(Sprite* sprite, const Vec2& tile, uint32_t gid)
{
    if (!sprite)
    {
        log("FastTMXLayer: setupTileSprite: the sprite is null");
        return;
    }
    tmx::placeTileSprite(sprite, getPositionAt(tile),
                         float(vertexZForTile(tmx::wholePart(tile.x), tmx::wholePart(tile.y))),
                         getOpacity(), gid);
}

// Filled cells take consecutive quad numbers in row order, and _tileToQuadIndex maps a cell to its
// number or -1. The array still holds one quad per cell, so the buffer size does not depend on how
// many tiles are set; the unused quads at the end are never indexed.
void TMXLayer::rebuildTileQuads()
{
    if (!_quadsDirty)
        return;
    const Size tileSize = contentscale::toPoints(_tileSet->_tileSize);
    const float iw = _tileSet->_imageSize.width;
    const float ih = _tileSet->_imageSize.height;
    const int width = int(_layerSize.width);
    const int height = int(_layerSize.height);
    const size_t cells = tmx::cellCount(_layerSize);
    _tileToQuadIndex.assign(cells, -1);
    _quads.assign(cells, V3F_C4B_T2F_Quad());
    _vertexZOffsets.clear();

    int quad = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t cell = size_t(x) + size_t(y) * size_t(width);
            const uint32_t gid = _tiles[cell];
            if (gid == 0)
                continue;
            _tileToQuadIndex[cell] = quad;
            const Vec2 node = PointApplyTransform(Vec2(float(x), float(y)), _tileToNodeTransform);
            const float z = float(vertexZForTile(x, y));
            ++_vertexZOffsets[int(z)];

            const bool diagonal = gid & TMXTileDiagonalFlag;
            // A diagonal flip swaps the tile's axes: a 32x16 tile then covers 16 across and 32 up.
            const float ex = diagonal ? tileSize.height : tileSize.width;
            const float ey = diagonal ? tileSize.width : tileSize.height;
            float left = node.x, right = node.x + ex, top = node.y + ey, bottom = node.y;
            if (gid & TMXTileVerticalFlag)
                std::swap(top, bottom);
            if (gid & TMXTileHorizontalFlag)
                std::swap(left, right);

            // The corner names follow the texture, whose v grows downward: bl takes the upper edge
            // of the image rectangle and so sits at the top of an unflipped tile. Flips move only
            // the positions. The diagonal case exchanges br and tl, which mirrors the tile about
            // the axis through bl and tr.
            V3F_C4B_T2F_Quad& q = _quads[size_t(quad)];
            q.bl.vertices = Vec3(left, top, z);
            if (diagonal)
            {
                q.br.vertices = Vec3(left, bottom, z);
                q.tl.vertices = Vec3(right, top, z);
            }
            else
            {
                q.br.vertices = Vec3(right, top, z);
                q.tl.vertices = Vec3(left, bottom, z);
            }
            q.tr.vertices = Vec3(right, bottom, z);

            const Rect rect = _tileSet->getRectForGID(gid);
            // Both the rectangle and the image size are in pixels, so no content scale enters: x
            // 64 and width 32 in an image 256 wide give 0.25 to 0.375.
            const float ua = rect.origin.x / iw;
            const float ub = ua + rect.size.width / iw;
            const float va = rect.origin.y / ih;
            const float vb = va + rect.size.height / ih;
            q.bl.texCoords = Tex2F(ua, va);
            q.br.texCoords = Tex2F(ub, va);
            q.tl.texCoords = Tex2F(ua, vb);
            q.tr.texCoords = Tex2F(ub, vb);
            const Color4B white(255, 255, 255, 255);
            q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = white;
            ++quad;
        }

    // Each vertex Z's count becomes the first slot of its run.
    int slot = 0;
    for (auto& entry : _vertexZOffsets)
    {
        // Counts of 5 for Z -2 and 3 for Z -1 become slots 0 and 5. Each run has room for all its
        // tiles, so culling can fill the runs in any cell order without overlap.
        const int count = entry.second;
        entry.second = slot;
        slot += count;
    }
    uploadVertices();
    _quadsDirty = false;
}

void TMXLayer::uploadVertices()
{
    GLStateCache::bindVAO(0);
    if (!_vertexBuffer)
    {
        // Decided once, together with the buffer. A 128x128 layer has exactly 65536 vertices, the
        // highest index being 65535, and still uses 16 bits; one more cell makes it wide.
        _wideIndices = _quads.size() * 4 > kShortIndexVertices;
        assignRetained(_vertexBuffer, VertexBuffer::create(int(sizeof(V3F_C4B_T2F)),
                                                           int(_quads.size() * 4), GL_STATIC_DRAW));
        assignRetained(_vertexData, VertexData::create());
        if (!_vertexBuffer || !_vertexData)
            return;
        auto stream = [](int semantic, int offset, GLenum type, int size, bool normalize) {
            VertexStreamAttribute attribute;
            attribute._semantic = semantic;
            attribute._offset = offset;
            attribute._type = type;
            attribute._size = size;
            attribute._normalize = normalize;
            return attribute;
        };
        // The offsets mirror the vertex layout: three position floats fill bytes 0 to 11, four
        // color bytes 12 to 15, and two texture floats start at 16.
        _vertexData->setStream(_vertexBuffer,
                               stream(GLProgram::VERTEX_ATTRIB_POSITION, 0, GL_FLOAT, 3, false));
        _vertexData->setStream(
            _vertexBuffer, stream(GLProgram::VERTEX_ATTRIB_COLOR, 12, GL_UNSIGNED_BYTE, 4, true));
        _vertexData->setStream(_vertexBuffer,
                               stream(GLProgram::VERTEX_ATTRIB_TEX_COORD, 16, GL_FLOAT, 2, false));
    }
    if (_vertexBuffer)
        _vertexBuffer->updateVertices(_quads.data(), int(_quads.size() * 4), 0);
}

void TMXLayer::writeQuadIndices(size_t slot, int quad)
{
    const uint32_t first = uint32_t(quad) * 4;
    // Two triangles sharing an edge; quad 2 gives 8, 9, 10 and 11, 10, 9.
    const uint32_t six[6] = {first, first + 1, first + 2, first + 3, first + 2, first + 1};
    if (_wideIndices)
        std::copy(six, six + 6, _indices32.begin() + ptrdiff_t(slot * 6));
    else
        std::transform(six, six + 6, _indices16.begin() + ptrdiff_t(slot * 6),
                       [](uint32_t index) { return uint16_t(index); });
}

// Maps the visible rectangle into tile space, widens it for tiles larger than a cell, and writes
// the indices of the filled cells inside it into the run of their vertex Z. Afterwards
// _vertexZVisibleCounts holds the number of visible tiles per Z.
void TMXLayer::cullTiles(const Rect& nodeRect)
{
    const Mat4 nodeToTile = _tileToNodeTransform.getInversed();
    Rect visible = RectApplyTransform(nodeRect, nodeToTile);
    // A cell's position is its lower edge, so in tile space row y covers y - 1 to y; adding 1 lets
    // floor give the row. With 10 rows of 32 points and a window from 0 to 96, the origin 6
    // becomes 7 and rows 7 to 9 are visited.
    const float y1 = visible.origin.y + 1;
    const float visibleWidth =
        std::ceil(visible.origin.x + visible.size.width) - std::floor(visible.origin.x);
    const float visibleHeight = std::ceil(y1 + visible.size.height) - std::floor(y1);
    const float left = std::floor(visible.origin.x);
    const float top = std::floor(y1);

    const float scale = contentscale::factor();
    const float mw = _mapTileSize.width / scale;
    const float mh = _mapTileSize.height / scale;
    // The longer side serves both axes, since a diagonal flip can turn it either way. Tiles of 64
    // on cells of 32 add ceil(2) - 1 = 1 row and column on each side.
    const float big = std::max(_tileSet->_tileSize.width, _tileSet->_tileSize.height) / scale;
    int overX = 0, overY = 0;
    if (_layerOrientation == TMXOrientationOrthogonal)
    {
        overX = std::max(tmx::wholePart(std::ceil(big / mw) - 1), 0);
        overY = std::max(tmx::wholePart(std::ceil(big / mh) - 1), 0);
    }
    else if (_layerOrientation == TMXOrientationIsometric)
    {
        const Rect over = RectApplyTransform(
            Rect(0, 0, std::max(0.0f, big - mw), std::max(0.0f, big - mh)), nodeToTile);
        overX =
            tmx::wholePart(std::ceil(over.origin.x + over.size.width) - std::floor(over.origin.x));
        overY =
            tmx::wholePart(std::ceil(over.origin.y + over.size.height) - std::floor(over.origin.y));
    }

    _vertexZVisibleCounts.clear();
    for (const auto& entry : _vertexZOffsets)
        _vertexZVisibleCounts[entry.first] = entry.second;

    const size_t indexCount = _quads.size() * 6;
    if (_wideIndices)
        _indices32.resize(indexCount);
    else
        _indices16.resize(indexCount);

    // Bounds held to the layer before they become integers: a far-off or huge transform gives
    // any float.
    const int width = int(_layerSize.width);
    const int height = int(_layerSize.height);
    // The self-comparison is false only for NaN, which becomes 0; with a limit of 10, -3 gives 0
    // and 14 gives 10.
    const auto bound = [](double value, int most) {
        return int(std::max(0.0, std::min(double(most), value == value ? value : 0.0)));
    };
    const int rowBegin = bound(double(top) - overY, height);
    const int rowEnd = bound(double(top) + visibleHeight + overY, height);
    const int columnBegin = bound(double(left) - overX, width);
    const int columnEnd = bound(double(left) + visibleWidth + overX, width);
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = columnBegin; x < columnEnd; ++x)
        {
            const size_t cell = size_t(x) + size_t(y) * size_t(width);
            const int quad = _tileToQuadIndex[cell];
            if (_tiles[cell] == 0 || quad < 0)
                continue;
            // During this loop the map holds the next free slot of each Z, starting at the run's
            // first slot, rather than a count.
            const int slot = _vertexZVisibleCounts[vertexZForTile(x, y)]++;
            writeQuadIndices(size_t(slot), quad);
        }

    for (const auto& entry : _vertexZOffsets)
    {
        auto visibleCount = _vertexZVisibleCounts.find(entry.first);
        // Turns the cursor back into a count: a run starting at slot 5 whose cursor stopped at 7
        // has 2 visible tiles.
        visibleCount->second -= entry.second;
        if (visibleCount->second == 0)
            _vertexZVisibleCounts.erase(visibleCount);
    }
}

void TMXLayer::uploadIndices()
{
    // The whole array is uploaded, including slots this culling did not write; the primitives'
    // start and count keep those from being drawn.
    const size_t count = _wideIndices ? _indices32.size() : _indices16.size();
    if (count == 0)
        return;
    if (!_indexBuffer)
        assignRetained(_indexBuffer, IndexBuffer::create(
                                         _wideIndices ? IndexBuffer::IndexType::INDEX_TYPE_UINT_32
                                                      : IndexBuffer::IndexType::INDEX_TYPE_SHORT_16,
                                         int(count), GL_STATIC_DRAW));
    if (!_indexBuffer)
        return;
    if (_wideIndices)
        _indexBuffer->updateIndices(_indices32.data(), int(count), 0);
    else
        _indexBuffer->updateIndices(_indices16.data(), int(count), 0);
}

void TMXLayer::refreshPrimitives()
{
    if (!_vertexData || !_indexBuffer)
        return;
    // A vertex Z whose tiles all left the window draws nothing until they come back.
    for (auto& entry : _primitives)
        entry.second->setCount(0);
    for (const auto& entry : _vertexZVisibleCounts)
    {
        Primitive*& primitive = _primitives[entry.first];
        if (!primitive)
        {
            primitive = Primitive::create(_vertexData, _indexBuffer, GL_TRIANGLES);
            if (!primitive)
            {
                // The lookup above inserted a null entry. It has to go, because the loops over
                // _primitives use the pointers unchecked.
                _primitives.erase(entry.first);
                continue;
            }
            primitive->retain();
        }
        primitive->setCount(entry.second * 6);
        // The start comes from the full run, not from the visible tiles, so it moves only when the
        // quads are rebuilt.
        primitive->setStart(_vertexZOffsets[entry.first] * 6);
    }
}

std::map<int, std::pair<int, int>> TMXLayer::getPrimitiveRanges() const
{
    std::map<int, std::pair<int, int>> ranges;
    for (const auto& entry : _primitives)
        ranges[entry.first] = {entry.second->getStart(), entry.second->getCount()};
    return ranges;
}

// Returns every slot, so entries outside the ranges of getPrimitiveRanges may be zero or left from
// an earlier culling.
std::vector<uint32_t> TMXLayer::getIndices() const
{
    if (_wideIndices)
        return _indices32;
    return std::vector<uint32_t>(_indices16.begin(), _indices16.end());
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_texture || !_tileSet || !_tiles || tmx::cellCount(_layerSize) == 0)
        return;
    // Read first, because rebuildTileQuads clears the flag. A rebuild can renumber the quads, and
    // the old indices would then pick the wrong tiles.
    const bool rebuilt = _quadsDirty;
    rebuildTileQuads();
    if (flags != 0 || _visibleDirty || rebuilt)
    {
        const Size& window = WindowMetrics::ofWindow().sizeInPoints;
        // The inverse transform brings the window into node space, where cullTiles expects its
        // rectangle.
        cullTiles(
            RectApplyTransform(Rect(0, 0, window.width, window.height), transform.getInversed()));
        uploadIndices();
        refreshPrimitives();
        _visibleDirty = false;
    }
    size_t used = 0;
    for (const auto& entry : _primitives)
    {
        if (entry.second->getCount() <= 0)
            continue;
        if (_renderCommands.size() <= used)
            _renderCommands.push_back(std::make_unique<PrimitiveCommand>());
        // Commands are reused from frame to frame. Each sits in its own allocation, so growing the
        // vector does not move one already passed to the renderer. The map is sorted, so groups
        // are added from the lowest vertex Z up.
        PrimitiveCommand* command = _renderCommands[used++].get();
        command->init(float(entry.first), _texture->getName(), getGLProgramState(),
                      BlendFunc::ALPHA_NON_PREMULTIPLIED, entry.second, transform, flags);
        renderer->addCommand(command);
    }
}

} // namespace kite::experimental
