// The effects that move, hide or shrink the independent tiles of a tiled grid. Each update starts
// again from the rest tiles.

#include "kite/actions/FadeOutBLTiles.h"
#include "kite/actions/FadeOutDownTiles.h"
#include "kite/actions/FadeOutTRTiles.h"
#include "kite/actions/FadeOutUpTiles.h"
#include "kite/actions/GridRandom.h"
#include "kite/actions/JumpTiles3D.h"
#include "kite/actions/ShakyTiles3D.h"
#include "kite/actions/ShatteredTiles3D.h"
#include "kite/actions/ShuffleTiles.h"
#include "kite/actions/SplitCols.h"
#include "kite/actions/SplitRows.h"
#include "kite/actions/TurnOffTiles.h"
#include "kite/actions/WavesTiles3D.h"
#include "kite/platform/WindowMetrics.h"

#include <cmath>

namespace kite {

namespace {

// Every corner moves on its own: all x offsets first, then y, then z when asked.
void shakeTile(TileQuad& tile, int range, bool shakeZ)
{
    Vec3* corners[4] = {&tile.bl, &tile.br, &tile.tl, &tile.tr};
    for (Vec3* corner : corners)
        corner->x += randomShake(range);
    for (Vec3* corner : corners)
        corner->y += randomShake(range);
    if (!shakeZ)
        return;
    for (Vec3* corner : corners)
        corner->z += randomShake(range);
}

void moveTile(TileQuad& tile, const Vec3& by)
{
    tile.bl += by;
    tile.br += by;
    tile.tl += by;
    tile.tr += by;
}

void setTileDepth(TileQuad& tile, float z)
{
    tile.bl.z = z;
    tile.br.z = z;
    tile.tl.z = z;
    tile.tr.z = z;
}

} // namespace

// ---- ShakyTiles3D and ShatteredTiles3D -----------------------------------------------------

ShakyTiles3D* ShakyTiles3D::create(float duration, const Size& gridSize, int range, bool shakeZ)
{
    auto* action = new ShakyTiles3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_randrange = range;
    action->_shakeZ = shakeZ;
    return finishGridActionCreate(action, initialised);
}

ShakyTiles3D* ShakyTiles3D::clone() const
{
    return create(_duration, _gridSize, _randrange, _shakeZ);
}

void ShakyTiles3D::update(float)
{
    forEachTile([&](int, int, TileQuad& tile) { shakeTile(tile, _randrange, _shakeZ); });
}

ShatteredTiles3D* ShatteredTiles3D::create(float duration, const Size& gridSize, int range,
                                           bool shatterZ)
{
    auto* action = new ShatteredTiles3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_randrange = range;
    action->_shatterZ = shatterZ;
    return finishGridActionCreate(action, initialised);
}

ShatteredTiles3D* ShatteredTiles3D::clone() const
{
    return create(_duration, _gridSize, _randrange, _shatterZ);
}

void ShatteredTiles3D::update(float)
{
    if (_once)
        return;
    forEachTile([&](int, int, TileQuad& tile) { shakeTile(tile, _randrange, _shatterZ); });
    _once = true;
}

// ---- ShuffleTiles --------------------------------------------------------------------------

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed)
{
    auto* action = new ShuffleTiles();
    const bool initialised = action->initWithDuration(duration, gridSize);
    // The bits pass unchanged, so the largest unsigned number is the seed -1.
    action->_seed = int(seed);
    return finishGridActionCreate(action, initialised);
}

ShuffleTiles* ShuffleTiles::clone() const
{
    return create(_duration, _gridSize, unsigned(_seed));
}

Size ShuffleTiles::getDelta(const Size& cell) const
{
    const int rows = int(_gridSize.height);
    if (cell.width < 0 || cell.height < 0 || cell.width >= _gridSize.width
        || cell.height >= _gridSize.height)
        return Size(0, 0);
    const auto index = size_t(cell.width * float(rows) + cell.height);
    if (index >= _tilesOrder.size())
        return Size(0, 0);
    const unsigned int destination = _tilesOrder[index];
    const unsigned int column = destination / unsigned(rows);
    const unsigned int row = destination % unsigned(rows);
    return Size(float(int(float(column) - cell.width)), float(int(float(row) - cell.height)));
}

void ShuffleTiles::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    const int columns = int(_gridSize.width);
    const int rows = int(_gridSize.height);
    _tilesOrder = shuffledTileOrder(unsigned(columns * rows), _seed);
    _tiles.clear();
    _tiles.reserve(size_t(columns * rows));
    for (int i = 0; i < columns; ++i)
    {
        for (int j = 0; j < rows; ++j)
        {
            const Vec2 cell{float(i), float(j)};
            _tiles.push_back({cell, cell, getDelta(Size(float(i), float(j)))});
        }
    }
}

void ShuffleTiles::update(float time)
{
    TiledGrid3D* grid = targetGrid();
    if (!grid)
        return;
    const Vec2& step = grid->getStep();
    for (ShuffleTile& tile : _tiles)
    {
        tile.position.set(tile.delta.width * time, tile.delta.height * time);
        // Whole points, so a tile lands exactly on its destination when the step is whole.
        const Vec3 offset{float(int(tile.position.x * step.x)),
                          float(int(tile.position.y * step.y)), 0.0f};
        TileQuad quad = grid->restTileAt(tile.startPosition);
        moveTile(quad, offset);
        grid->setTileAt(tile.startPosition, quad);
    }
}

// ---- The fade-out tiles --------------------------------------------------------------------

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const Size& gridSize)
{
    auto* action = new FadeOutTRTiles();
    return finishGridActionCreate(action, action->initWithDuration(duration, gridSize));
}

FadeOutTRTiles* FadeOutTRTiles::clone() const
{
    return create(_duration, _gridSize);
}

float FadeOutTRTiles::testFunc(const Size& cell, float time)
{
    const Vec2 reach(_gridSize.width * time, _gridSize.height * time);
    const float sum = reach.x + reach.y;
    if (sum == 0.0f)
        return 1.0f;
    return std::pow((cell.width + cell.height) / sum, 6.0f);
}

void FadeOutTRTiles::transformTile(const Vec2& cell, float distance)
{
    TiledGrid3D* grid = targetGrid();
    if (!grid)
        return;
    TileQuad tile = grid->restTileAt(cell);
    const Vec2& step = grid->getStep();
    const float dx = (1.0f - distance) * (step.x * 0.5f);
    const float dy = (1.0f - distance) * (step.y * 0.5f);
    tile.bl += Vec3(dx, dy, 0);
    tile.br += Vec3(-dx, dy, 0);
    tile.tl += Vec3(dx, -dy, 0);
    tile.tr += Vec3(-dx, -dy, 0);
    grid->setTileAt(cell, tile);
}

void FadeOutTRTiles::update(float time)
{
    for (int i = 0; i < int(_gridSize.width); ++i)
    {
        for (int j = 0; j < int(_gridSize.height); ++j)
        {
            const Vec2 cell{float(i), float(j)};
            const float distance = testFunc(Size(float(i), float(j)), time);
            if (distance == 0.0f)
                turnOffTile(cell);
            else if (distance < 1.0f)
                transformTile(cell, distance);
            else
                turnOnTile(cell);
        }
    }
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const Size& gridSize)
{
    auto* action = new FadeOutBLTiles();
    return finishGridActionCreate(action, action->initWithDuration(duration, gridSize));
}

FadeOutBLTiles* FadeOutBLTiles::clone() const
{
    return create(_duration, _gridSize);
}

float FadeOutBLTiles::testFunc(const Size& cell, float time)
{
    const Vec2 reach(_gridSize.width * (1.0f - time), _gridSize.height * (1.0f - time));
    const float sum = cell.width + cell.height;
    if (sum == 0.0f)
        return 1.0f;
    return std::pow((reach.x + reach.y) / sum, 6.0f);
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize)
{
    auto* action = new FadeOutUpTiles();
    return finishGridActionCreate(action, action->initWithDuration(duration, gridSize));
}

FadeOutUpTiles* FadeOutUpTiles::clone() const
{
    return create(_duration, _gridSize);
}

float FadeOutUpTiles::testFunc(const Size& cell, float time)
{
    const float reach = _gridSize.height * time;
    if (reach == 0.0f)
        return 1.0f;
    return std::pow(cell.height / reach, 6.0f);
}

void FadeOutUpTiles::transformTile(const Vec2& cell, float distance)
{
    TiledGrid3D* grid = targetGrid();
    if (!grid)
        return;
    TileQuad tile = grid->restTileAt(cell);
    const float dy = (1.0f - distance) * (grid->getStep().y * 0.5f);
    tile.bl.y += dy;
    tile.br.y += dy;
    tile.tl.y -= dy;
    tile.tr.y -= dy;
    grid->setTileAt(cell, tile);
}

FadeOutDownTiles* FadeOutDownTiles::create(float duration, const Size& gridSize)
{
    auto* action = new FadeOutDownTiles();
    return finishGridActionCreate(action, action->initWithDuration(duration, gridSize));
}

FadeOutDownTiles* FadeOutDownTiles::clone() const
{
    return create(_duration, _gridSize);
}

float FadeOutDownTiles::testFunc(const Size& cell, float time)
{
    const float reach = _gridSize.height * (1.0f - time);
    if (cell.height == 0.0f)
        return 1.0f;
    return std::pow(reach / cell.height, 6.0f);
}

// ---- TurnOffTiles --------------------------------------------------------------------------

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize)
{
    return create(duration, gridSize, 0);
}

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, unsigned int seed)
{
    auto* action = new TurnOffTiles();
    const bool initialised = action->initWithDuration(duration, gridSize);
    // The bits pass unchanged, so the largest unsigned number is the seed -1.
    action->_seed = int(seed);
    return finishGridActionCreate(action, initialised);
}

TurnOffTiles* TurnOffTiles::clone() const
{
    return create(_duration, _gridSize, unsigned(_seed));
}

void TurnOffTiles::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _tilesOrder = shuffledTileOrder(unsigned(_gridSize.width * _gridSize.height), _seed);
}

void TurnOffTiles::update(float time)
{
    const auto count = unsigned(_tilesOrder.size());
    const auto hidden = unsigned(float(count) * time);
    const auto rows = unsigned(_gridSize.height);
    for (unsigned int n = 0; n < count; ++n)
    {
        const unsigned int tile = _tilesOrder[n];
        const Vec2 cell{float(unsigned(float(tile) / float(rows))), float(tile % rows)};
        if (n < hidden)
            turnOffTile(cell);
        else
            turnOnTile(cell);
    }
}

// ---- WavesTiles3D and JumpTiles3D ----------------------------------------------------------

WavesTiles3D* WavesTiles3D::create(float duration, const Size& gridSize, unsigned int waves,
                                   float amplitude)
{
    auto* action = new WavesTiles3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_waves = waves;
    action->_amplitude = amplitude;
    return finishGridActionCreate(action, initialised);
}

WavesTiles3D* WavesTiles3D::clone() const
{
    return create(_duration, _gridSize, _waves, _amplitude);
}

void WavesTiles3D::update(float time)
{
    const float phase = time * kPi * float(_waves) * 2.0f;
    const float amplitude = scaledAmplitude();
    forEachTile([&](int, int, TileQuad& tile) {
        setTileDepth(tile, std::sin(phase + (tile.bl.y + tile.bl.x) * 0.01f) * amplitude);
    });
}

JumpTiles3D* JumpTiles3D::create(float duration, const Size& gridSize, unsigned int jumps,
                                 float amplitude)
{
    auto* action = new JumpTiles3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_jumps = jumps;
    action->_amplitude = amplitude;
    return finishGridActionCreate(action, initialised);
}

JumpTiles3D* JumpTiles3D::clone() const
{
    return create(_duration, _gridSize, _jumps, _amplitude);
}

void JumpTiles3D::update(float time)
{
    const float amplitude = scaledAmplitude();
    const float even = std::sin(time * kPi * float(_jumps) * 2.0f) * amplitude;
    const float odd = std::sin((float(_jumps) * time * 2.0f + 1.0f) * kPi) * amplitude;
    forEachTile([&](int i, int j, TileQuad& tile) {
        moveTile(tile, Vec3(0, 0, (i + j) % 2 == 0 ? even : odd));
    });
}

// ---- SplitRows and SplitCols ---------------------------------------------------------------

SplitRows* SplitRows::create(float duration, unsigned int rows)
{
    auto* action = new SplitRows();
    action->_rows = rows;
    return finishGridActionCreate(action, action->initWithDuration(duration, Size(1, float(rows))));
}

SplitRows* SplitRows::clone() const
{
    return create(_duration, _rows);
}

void SplitRows::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _winSize = WindowMetrics::ofWindow().sizeInPixels();
}

void SplitRows::update(float time)
{
    forEachTile([&](int, int j, TileQuad& tile) {
        const float direction = j % 2 == 0 ? -1.0f : 1.0f;
        moveTile(tile, Vec3(direction * _winSize.width * time, 0, 0));
    });
}

SplitCols* SplitCols::create(float duration, unsigned int columns)
{
    auto* action = new SplitCols();
    action->_columns = columns;
    return finishGridActionCreate(action,
                                  action->initWithDuration(duration, Size(float(columns), 1)));
}

SplitCols* SplitCols::clone() const
{
    return create(_duration, _columns);
}

void SplitCols::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _winSize = WindowMetrics::ofWindow().sizeInPixels();
}

void SplitCols::update(float time)
{
    forEachTile([&](int i, int, TileQuad& tile) {
        const float direction = i % 2 == 0 ? -1.0f : 1.0f;
        moveTile(tile, Vec3(0, direction * _winSize.height * time, 0));
    });
}

} // namespace kite
