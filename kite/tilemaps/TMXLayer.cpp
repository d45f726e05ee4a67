#include "kite/tilemaps/TMXLayer.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RawPtrArray.h"
#include "kite/scene/ContentScale.h"
#include "kite/scene/Sprite.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXLayerSupport.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "kite/tilemaps/TMXTilesetInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kite {
namespace {

long entryAt(const RawPtrArray* array, ssize_t index)
{
    return long(reinterpret_cast<intptr_t>(array->items[index]));
}

void* asEntry(long cell)
{
    return reinterpret_cast<void*>(intptr_t(cell));
}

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
    : TMXLayerData("TMXLayer")
{
    // Scripts can make a layer and call the batch's methods before initWithTilesetInfo: it starts
    // as an empty batch rather than one without an atlas.
    SpriteBatchNode::initWithTexture(nullptr, 1);
}

TMXLayer::~TMXLayer()
{
    if (_scratchTile)
        _scratchTile->release();
    RawPtrArray::destroy(_atlasIndices);
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo,
                                   TMXMapInfo* mapInfo)
{
    if (!layerInfo || !mapInfo)
    {
        log("TMXLayer: initWithTilesetInfo needs a layer record and a map record");
        return false;
    }
    Texture2D* texture = nullptr;
    if (tilesetInfo && !(texture = tmx::loadTilesetTexture(tilesetInfo, layerInfo->_name)))
        return false;

    const size_t cells = tmx::cellCount(layerInfo->_layerSize);
    const auto capacity =
        ssize_t(std::min(double(cells) * 0.35 + 1, double(TextureAtlas::MAX_CAPACITY)));
    if (!initWithTexture(texture, capacity))
        return false;

    _layerName = layerInfo->_name;
    _layerSize = layerInfo->_layerSize;
    // A second init replaces the tiles of the first.
    free(_tiles);
    _tiles = tmx::copyTiles(layerInfo);
    _opacity = layerInfo->_opacity;
    _properties = layerInfo->getProperties();
    _contentScaleFactor = contentscale::factor();
    setTileSet(tilesetInfo);
    _mapTileSize = mapInfo->getTileSize();
    _layerOrientation = mapInfo->getOrientation();

    setPosition(contentscale::toPoints(layerPixelOffset(layerInfo->_offset)));
    RawPtrArray::destroy(_atlasIndices);
    _atlasIndices = RawPtrArray::create(ssize_t(std::max<size_t>(cells, 1)));
    setContentSize(contentscale::toPoints(
        Size(_layerSize.width * _mapTileSize.width, _layerSize.height * _mapTileSize.height)));
    _automaticVertexZ = false;
    _fixedVertexZ = 0;
    return true;
}

Vec2 TMXLayer::layerPixelOffset(const Vec2& offset) const
{
    const float w = _mapTileSize.width;
    const float h = _mapTileSize.height;
    switch (_layerOrientation)
    {
    case TMXOrientationOrthogonal:
        return Vec2(offset.x * w, -offset.y * h);
    case TMXOrientationIsometric:
        return Vec2(w / 2 * (offset.x - offset.y), h / 2 * (-offset.x - offset.y));
    case TMXOrientationStaggered:
    {
        const float shift = tmx::wholePart(offset.y) % 2 != 0 ? w / 2 : 0;
        return Vec2(offset.x * w + shift, -offset.y * h / 2);
    }
    default:
        return Vec2::ZERO;
    }
}

void TMXLayer::setupTiles()
{
    if (!_tileSet || !_textureAtlas->getTexture())
        return;
    _tileSet->_imageSize = _textureAtlas->getTexture()->getContentSizeInPixels();
    _textureAtlas->getTexture()->setAliasTexParameters();
    readLayerRenderProperties();
    appendAllTileQuads();
}

void TMXLayer::appendAllTileQuads()
{
    if (!_tiles || !_atlasIndices)
        return;
    for (int y = 0; y < int(_layerSize.height); ++y)
        for (int x = 0; x < int(_layerSize.width); ++x)
        {
            const uint32_t gid = _tiles[size_t(x) + size_t(y) * size_t(_layerSize.width)];
            if (gid != 0 && !appendTileQuad(gid, Vec2(float(x), float(y))))
                return;
        }
}

void TMXLayer::readLayerRenderProperties()
{
    const auto vertexZ = _properties.find("kt_vertexz");
    if (vertexZ == _properties.end())
        return;
    if (vertexZ->second.asString() == "automatic")
    {
        _automaticVertexZ = true;
        const float alphaFunc = getProperty("kt_alpha_func").asFloat();
        GLProgramState* state =
            GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColorAlphaTest");
        if (!state)
            return;
        setGLProgramState(state);
        state->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, alphaFunc);
    }
    else
        _fixedVertexZ = vertexZ->second.asInt();
}

int TMXLayer::vertexZForTile(const Vec2& tile) const
{
    if (!_automaticVertexZ)
        return _fixedVertexZ;
    switch (_layerOrientation)
    {
    case TMXOrientationOrthogonal:
    case TMXOrientationStaggered:
        return tmx::wholePart(-(_layerSize.height - tile.y));
    case TMXOrientationIsometric:
    {
        const int most = int(_layerSize.width + _layerSize.height);
        return tmx::wholePart(-(float(most) - (tile.x + tile.y)));
    }
    default:
        return 0;
    }
}

Vec2 TMXLayer::getPositionAt(const Vec2& tile)
{
    const float w = _mapTileSize.width;
    const float h = _mapTileSize.height;
    const float width = _layerSize.width;
    const float height = _layerSize.height;
    Vec2 position;
    switch (_layerOrientation)
    {
    case TMXOrientationOrthogonal:
        position = Vec2(tile.x * w, (height - tile.y - 1) * h);
        break;
    case TMXOrientationIsometric:
        position =
            Vec2(w / 2 * (width + tile.x - tile.y - 1), h / 2 * (2 * height - tile.x - tile.y - 2));
        break;
    case TMXOrientationHexagonal:
    {
        const float down = tmx::wholePart(tile.x) % 2 == 1 ? -h / 2 : 0;
        position = Vec2(tile.x * w * 3 / 4, (height - tile.y - 1) * h + down);
        break;
    }
    case TMXOrientationStaggered:
    {
        const float right = tmx::wholePart(tile.y) % 2 == 1 ? w / 2 : 0;
        position = Vec2(tile.x * w + right, (height - tile.y - 1) * h / 2);
        break;
    }
    default:
        break;
    }
    return contentscale::toPoints(position);
}

std::string TMXLayer::getDescription() const
{
    return describe(_tag);
}

void TMXLayer::releaseMap()
{
    free(_tiles);
    _tiles = nullptr;
    RawPtrArray::destroy(_atlasIndices);
    _atlasIndices = nullptr;
}

std::vector<long> TMXLayer::getAtlasIndices() const
{
    std::vector<long> cells;
    for (ssize_t index = 0; _atlasIndices && index < _atlasIndices->count; ++index)
        cells.push_back(entryAt(_atlasIndices, index));
    return cells;
}

long TMXLayer::editableCell(const Vec2& tile, const char* operation) const
{
    return cellOrRefusal(
        tile, _tiles && _atlasIndices && _tileSet && _textureAtlas && _textureAtlas->getTexture(),
        operation);
}

bool TMXLayer::drawsGid(uint32_t gid) const
{
    return (gid & TMXFlippedMask) != 0 && (gid & TMXFlippedMask) >= _tileSet->_firstGid;
}

Rect TMXLayer::tileRectInPoints(uint32_t gid) const
{
    const Rect pixels = _tileSet->getRectForGID(gid);
    return Rect(pixels.origin.x / _contentScaleFactor, pixels.origin.y / _contentScaleFactor,
                pixels.size.width / _contentScaleFactor, pixels.size.height / _contentScaleFactor);
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tile, TMXTileFlags* flags)
{
    const long cell = editableCell(tile, nullptr);
    const uint32_t gid = cell >= 0 ? _tiles[cell] : 0;
    if (flags)
        *flags = TMXTileFlags(gid & TMXFlippedAll);
    return gid & TMXFlippedMask;
}

Sprite* TMXLayer::getTileAt(const Vec2& tile)
{
    const long cell = editableCell(tile, nullptr);
    if (cell < 0 || !drawsGid(_tiles[cell]))
        return nullptr;
    if (auto* existing = static_cast<Sprite*>(getChildByTag(int(cell))))
        return existing;
    const ssize_t atlasIndex = atlasIndexForExistingTile(cell);
    if (atlasIndex < 0)
        return nullptr;
    Sprite* sprite = Sprite::createWithTexture(_textureAtlas->getTexture(),
                                               tileRectInPoints(_tiles[cell] & TMXFlippedMask));
    sprite->setBatchNode(this);
    sprite->setPosition(getPositionAt(tile));
    sprite->setPositionZ(float(vertexZForTile(tile)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setOpacity(_opacity);
    addSpriteWithoutQuad(sprite, int(atlasIndex), int(cell));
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
    // Flags travel in the top bits; a GID that carries its own keeps them.
    const uint32_t flagged = (gid & TMXFlippedMask) | ((gid | uint32_t(flags)) & TMXFlippedAll);
    const uint32_t current = _tiles[cell];
    if (current == flagged)
        return;
    if ((gid & TMXFlippedMask) == 0)
    {
        removeTileAt(tile);
        return;
    }
    if (!drawsGid(current))
    {
        // A cell of another tileset has no quad: it is filled as an empty one.
        if (insertTileQuad(flagged, tile))
            _tiles[cell] = flagged;
        return;
    }
    if (auto* sprite = static_cast<Sprite*>(getChildByTag(int(cell))))
    {
        const Rect rect = tileRectInPoints(flagged);
        sprite->setTextureRect(rect, false, rect.size);
        if ((flagged & TMXFlippedAll) != 0)
            setupTileSprite(sprite, tile, flagged);
        _tiles[cell] = flagged;
        return;
    }
    updateTileQuad(flagged, tile);
}

void TMXLayer::removeTileAt(const Vec2& tile)
{
    const long cell = editableCell(tile, "removeTileAt");
    if (cell < 0 || _tiles[cell] == 0)
        return;
    const ssize_t atlasIndex = atlasIndexForExistingTile(cell);
    _tiles[cell] = 0;
    // A cell of another tileset had no quad to take away.
    if (atlasIndex < 0)
        return;
    _atlasIndices->removeAt(atlasIndex);
    if (auto* sprite = static_cast<Sprite*>(getChildByTag(int(cell))))
    {
        SpriteBatchNode::removeChild(sprite, true);
        return;
    }
    _textureAtlas->removeQuadAtIndex(atlasIndex);
    shiftChildAtlasIndices(atlasIndex, -1);
}

void TMXLayer::setTiles(uint32_t* tiles)
{
    if (tiles == _tiles)
        return;
    // The sprites' cells belong to the old array.
    SpriteBatchNode::removeAllChildrenWithCleanup(true);
    free(_tiles);
    _tiles = tiles;
    if (_atlasIndices)
        _atlasIndices->count = 0;
    if (_tileSet && _textureAtlas && _textureAtlas->getTexture())
        appendAllTileQuads();
}

void TMXLayer::addChild(Node* /*child*/, int /*localZOrder*/, int /*tag*/)
{
    log("TMXLayer: addChild: a tile layer's children are its own tiles");
}

void TMXLayer::addChild(Node* /*child*/, int /*localZOrder*/, const std::string& /*name*/)
{
    log("TMXLayer: addChild: a tile layer's children are its own tiles");
}

void TMXLayer::removeChild(Node* child, bool cleanup)
{
    if (!child || !_children.contains(child))
        return;
    auto* sprite = static_cast<Sprite*>(child);
    const ssize_t atlasIndex = sprite->getAtlasIndex();
    if (_tiles && _atlasIndices && atlasIndex >= 0 && atlasIndex < _atlasIndices->count)
    {
        _tiles[entryAt(_atlasIndices, atlasIndex)] = 0;
        _atlasIndices->removeAt(atlasIndex);
    }
    SpriteBatchNode::removeChild(sprite, cleanup);
}

void TMXLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    // One by one, so that each tile's cell and quad go with its sprite.
    while (!_children.empty())
        removeChild(_children.back(), cleanup);
}

void TMXLayer::setupTileSprite(Sprite* sprite, const Vec2& tile, uint32_t gid)
{
    tmx::placeTileSprite(sprite, getPositionAt(tile), float(vertexZForTile(tile)), _opacity, gid);
}

Sprite* TMXLayer::reusedTileSprite(const Rect& rect)
{
    if (!_scratchTile)
    {
        _scratchTile = Sprite::createWithTexture(_textureAtlas->getTexture(), rect, false);
        _scratchTile->setBatchNode(this);
        _scratchTile->retain();
        return _scratchTile;
    }
    _scratchTile->setBatchNode(nullptr);
    _scratchTile->setTextureRect(rect, false, rect.size);
    _scratchTile->setBatchNode(this);
    return _scratchTile;
}

bool TMXLayer::appendTileQuad(uint32_t gid, const Vec2& tile)
{
    if (!drawsGid(gid))
        return true;
    Sprite* scratch = reusedTileSprite(tileRectInPoints(gid));
    setupTileSprite(scratch, tile, gid);
    const ssize_t index = _atlasIndices->count;
    if (!insertQuadFromSprite(scratch, index))
        return false;
    _atlasIndices->insertAt(asEntry(tmx::cellIndex(_layerSize, tile)), index);
    return true;
}

bool TMXLayer::insertTileQuad(uint32_t gid, const Vec2& tile)
{
    if (!drawsGid(gid))
        return false;
    const long cell = tmx::cellIndex(_layerSize, tile);
    Sprite* scratch = reusedTileSprite(tileRectInPoints(gid));
    setupTileSprite(scratch, tile, gid);
    const ssize_t index = atlasIndexForNewTile(cell);
    if (_atlasIndices->count >= TextureAtlas::MAX_CAPACITY || !insertQuadFromSprite(scratch, index))
    {
        log("TMXLayer: setTileGID: the layer already draws the %zd tiles a sprite batch can hold",
            TextureAtlas::MAX_CAPACITY);
        return false;
    }
    _atlasIndices->insertAt(asEntry(cell), index);
    shiftChildAtlasIndices(index, 1);
    return true;
}

void TMXLayer::updateTileQuad(uint32_t gid, const Vec2& tile)
{
    const ssize_t atlasIndex = atlasIndexForExistingTile(tmx::cellIndex(_layerSize, tile));
    if (atlasIndex < 0)
        return;
    Sprite* scratch = reusedTileSprite(tileRectInPoints(gid));
    setupTileSprite(scratch, tile, gid);
    scratch->setAtlasIndex(atlasIndex);
    scratch->setDirty(true);
    scratch->updateTransform();
    _tiles[tmx::cellIndex(_layerSize, tile)] = gid;
}

void TMXLayer::shiftChildAtlasIndices(ssize_t from, int by)
{
    for (Node* child : _children)
    {
        auto* sprite = static_cast<Sprite*>(child);
        if (sprite->getAtlasIndex() >= from)
            sprite->setAtlasIndex(sprite->getAtlasIndex() + by);
    }
}

ssize_t TMXLayer::atlasIndexForExistingTile(long cell) const
{
    if (!_atlasIndices)
        return -1;
    ssize_t low = 0, high = _atlasIndices->count - 1;
    while (low <= high)
    {
        const ssize_t middle = low + (high - low) / 2;
        const long entry = entryAt(_atlasIndices, middle);
        if (entry == cell)
            return middle;
        if (entry < cell)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

ssize_t TMXLayer::atlasIndexForNewTile(long cell) const
{
    ssize_t index = 0;
    while (index < _atlasIndices->count && entryAt(_atlasIndices, index) <= cell)
        ++index;
    return index;
}

} // namespace kite
