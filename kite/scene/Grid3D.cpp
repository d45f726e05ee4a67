/*
 * Lays a flat mesh over the captured texture, with a point at each cell corner, and lets effects
 * read and move the points. The base's initialisation calls calculateVertexPoints once size, step
 * and texture are set. After that restVertexAt reads the rest pose, vertexAt the current one, and
 * setVertexAt changes the current one alone. Neighbouring cells share their points, so moving one
 * point bends up to four cells.
 */
#include "kite/scene/Grid3D.h"

#include "kite/render/Texture2D.h"

#include <cstring>

namespace kite {

Grid3D* Grid3D::create(const Size& gridSize)
{
    auto* grid = new Grid3D();
    return finishGridCreate(grid, grid->initWithSize(gridSize));
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    auto* grid = new Grid3D();
    return finishGridCreate(grid, grid->initWithSize(gridSize, texture, flipped));
}

// 255 x 255 cells make 256 x 256 = 65,536 points, the last at index 65,535, and pass; 256 x 255
// cells make 65,792 and fail. Doubles keep the product of huge sizes from overflowing.
bool Grid3D::isValidGridSize(const Size& gridSize)
{
    return isWholeGridSize(gridSize)
           && (double(gridSize.width) + 1) * (double(gridSize.height) + 1) <= 65536.0;
}

void Grid3D::calculateVertexPoints()
{
    _mesh.clear();
    if (!_texture)
        return;
    const int columns = int(_gridSize.width);
    const int rows = int(_gridSize.height);
    const size_t points = size_t(columns + 1) * size_t(rows + 1);
    const float wide = float(_texture->getPixelsWide());
    const float high = float(_texture->getPixelsHigh());
    const float contentHigh = _texture->getContentSizeInPixels().height;

    _mesh.vertices.reserve(points * 3);
    _mesh.texCoords.reserve(points * 2);
    // Columns outside, rows inside: this order gives each point the index that pointOffset and the
    // cell corners below rely on.
    for (int x = 0; x <= columns; ++x)
    {
        for (int y = 0; y <= rows; ++y)
        {
            const float px = float(x) * _step.x;
            const float py = float(y) * _step.y;
            _mesh.vertices.insert(_mesh.vertices.end(), {px, py, 0.0f});
            _mesh.addTexCoord(px, py, contentHigh, _isTextureFlipped, wide, high);
        }
    }

    _mesh.indices.resize(size_t(columns) * size_t(rows) * 6);
    for (int x = 0; x < columns; ++x)
    {
        for (int y = 0; y < rows; ++y)
        {
            // In a grid of 4 x 3 cells, cell (1, 2) has a = 6, b = 10, c = 11 and d = 7. Its
            // triangles 6, 10, 7 and 10, 11, 7 are stored from index (2 * 4 + 1) * 6 = 54.
            const auto a = GLushort(x * (rows + 1) + y);
            const auto b = GLushort((x + 1) * (rows + 1) + y);
            const auto c = GLushort((x + 1) * (rows + 1) + y + 1);
            const auto d = GLushort(x * (rows + 1) + y + 1);
            const GLushort cell[6] = {a, b, d, b, c, d};
            std::memcpy(&_mesh.indices[size_t(y * columns + x) * 6], cell, sizeof(cell));
        }
    }
    _mesh.restVertices = _mesh.vertices;
}

// Fractions are cut off: with 3 rows, (2.7, 1) means point 2 * 4 + 1 = 9, at float 27. The sign is
// tested on the uncut value, since -0.5 would be cut to column 0. A column equal to the width is
// valid, as there is one more point than cells.
long Grid3D::pointOffset(const Vec2& position) const
{
    const int column = int(position.x);
    const int row = int(position.y);
    if (_mesh.vertices.empty() || position.x < 0 || position.y < 0 || column > int(_gridSize.width)
        || row > int(_gridSize.height))
        return -1;
    return long(column * (int(_gridSize.height) + 1) + row) * 3;
}

Vec3 Grid3D::restVertexAt(const Vec2& position) const
{
    const long offset = pointOffset(position);
    if (offset < 0)
        return Vec3();
    const float* p = &_mesh.restVertices[size_t(offset)];
    return Vec3(p[0], p[1], p[2]);
}

Vec3 Grid3D::vertexAt(const Vec2& position) const
{
    const long offset = pointOffset(position);
    if (offset < 0)
        return Vec3();
    const float* p = &_mesh.vertices[size_t(offset)];
    return Vec3(p[0], p[1], p[2]);
}

void Grid3D::setVertexAt(const Vec2& position, const Vec3& vertex)
{
    const long offset = pointOffset(position);
    if (offset < 0)
        return;
    float* p = &_mesh.vertices[size_t(offset)];
    p[0] = vertex.x;
    p[1] = vertex.y;
    p[2] = vertex.z;
}

// Saves the depth state before forcing it on, for afterBlit to put back. The flag must be the same
// in both calls, or afterBlit would skip the restore or use values from an earlier one.
void Grid3D::beforeBlit()
{
    if (!_needDepthTestForBlit)
        return;
    _oldDepthTestValue = gl::IsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    GLboolean depthWrite = GL_FALSE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    _oldDepthWriteValue = depthWrite == GL_TRUE;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
}

void Grid3D::afterBlit()
{
    if (!_needDepthTestForBlit)
        return;
    if (_oldDepthTestValue)
        gl::Enable(GL_DEPTH_TEST);
    else
        gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(_oldDepthWriteValue ? GL_TRUE : GL_FALSE);
}

void Grid3D::blit(Renderer& renderer)
{
    if (isInitialised())
        _mesh.draw(renderer, _shaderProgram);
}

void Grid3D::reuse()
{
    reuseMesh(_mesh);
}

} // namespace kite
