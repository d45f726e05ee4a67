/*
 * Keeps a grid of separate tiles, each with four corners of its own, so that one can move without
 * pulling its neighbours along. calculateVertexPoints() builds the mesh and a rest copy of its
 * vertices; tileAt() and setTileAt() then work on the current vertices, restTileAt() on the copy,
 * and blit() draws the mesh. The three accessors find a tile through tileOffset(), which depends
 * on the column-by-column order of the build.
 */
#include "kite/scene/TiledGrid3D.h"

#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"

#include <cstring>

namespace kite {

namespace {

constexpr size_t kFloatsPerTile = 12;

} // namespace

TiledGrid3D* TiledGrid3D::create(const Size& gridSize)
{
    auto* grid = new TiledGrid3D();
    return finishGridCreate(grid, grid->initWithSize(gridSize));
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    auto* grid = new TiledGrid3D();
    return finishGridCreate(grid, grid->initWithSize(gridSize, texture, flipped));
}

bool TiledGrid3D::isValidGridSize(const Size& gridSize)
{
    // Four corners per tile and 16-bit indices set the limit: 16384 tiles use vertices 0 to 65535.
    // A 128 by 128 grid passes, 129 by 128 does not.
    return isWholeGridSize(gridSize) && double(gridSize.width) * double(gridSize.height) <= 16384.0;
}

void TiledGrid3D::calculateVertexPoints()
{
    _mesh.clear();
    if (!_texture)
        return;
    const int columns = int(_gridSize.width);
    const int rows = int(_gridSize.height);
    const size_t cells = size_t(columns) * size_t(rows);
    const float wide = float(_texture->getPixelsWide());
    const float high = float(_texture->getPixelsHigh());
    const float contentHigh = _texture->getContentSizeInPixels().height;

    _mesh.vertices.reserve(cells * kFloatsPerTile);
    _mesh.texCoords.reserve(cells * 8);
    for (int x = 0; x < columns; ++x)
    {
        for (int y = 0; y < rows; ++y)
        {
            const float x1 = float(x) * _step.x;
            const float x2 = x1 + _step.x;
            const float y1 = float(y) * _step.y;
            const float y2 = y1 + _step.y;
            // The corner order, bottom left, bottom right, top left, top right, must match
            // TileQuad's fields, because tiles are copied as raw memory.
            _mesh.vertices.insert(_mesh.vertices.end(),
                                  {x1, y1, 0.0f, x2, y1, 0.0f, x1, y2, 0.0f, x2, y2, 0.0f});
            for (const auto& [px, py] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}})
                _mesh.addTexCoord(px, py, contentHigh, _isTextureFlipped, wide, high);
        }
    }

    _mesh.indices.resize(cells * 6);
    for (size_t i = 0; i < cells; ++i)
    {
        // The two triangles share the edge from bottom right to top left: tile 2 owns vertices 8
        // to 11 and is drawn as 8, 9, 10 and 9, 10, 11.
        const auto first = GLushort(i * 4);
        const GLushort cell[6] = {first,
                                  GLushort(first + 1),
                                  GLushort(first + 2),
                                  GLushort(first + 1),
                                  GLushort(first + 2),
                                  GLushort(first + 3)};
        std::memcpy(&_mesh.indices[i * 6], cell, sizeof(cell));
    }
    // Copied last, so setTileAt() can move tiles while their starting corners stay available.
    _mesh.restVertices = _mesh.vertices;
}

long TiledGrid3D::tileOffset(const Vec2& position) const
{
    const int column = int(position.x);
    const int row = int(position.y);
    // The sign is tested on the position itself, since -0.5 would already have become column 0 in
    // the cast.
    if (_mesh.vertices.empty() || position.x < 0 || position.y < 0 || column >= int(_gridSize.width)
        || row >= int(_gridSize.height))
        return -1;
    // Counted in floats: in a grid 4 rows high, position (2, 1) is tile 9 and starts at 108.
    return long(column * int(_gridSize.height) + row) * long(kFloatsPerTile);
}

TileQuad TiledGrid3D::restTileAt(const Vec2& position) const
{
    TileQuad quad;
    const long offset = tileOffset(position);
    if (offset >= 0)
        std::memcpy(&quad, &_mesh.restVertices[size_t(offset)], sizeof(quad));
    return quad;
}

TileQuad TiledGrid3D::tileAt(const Vec2& position) const
{
    TileQuad quad;
    const long offset = tileOffset(position);
    if (offset >= 0)
        std::memcpy(&quad, &_mesh.vertices[size_t(offset)], sizeof(quad));
    return quad;
}

void TiledGrid3D::setTileAt(const Vec2& position, const TileQuad& quad)
{
    // A position outside the grid is ignored without a log line.
    const long offset = tileOffset(position);
    if (offset >= 0)
        std::memcpy(&_mesh.vertices[size_t(offset)], &quad, sizeof(quad));
}

void TiledGrid3D::blit(Renderer& renderer)
{
    if (!isInitialised())
        return;
    _mesh.draw(renderer, _shaderProgram);
    renderer.addDrawnBatches(1);
    // Counts the indices drawn, six per tile, not the four stored corners.
    renderer.addDrawnVertices(ssize_t(_mesh.indices.size()));
}

void TiledGrid3D::reuse()
{
    reuseMesh(_mesh);
}

} // namespace kite
