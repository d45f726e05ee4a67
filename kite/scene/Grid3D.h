#pragma once

#include "kite/scene/GridBase.h"
#include "kite/scene/GridMesh.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// One continuous mesh: (W + 1) x (H + 1) shared points, point (x, y) at index x * (H + 1) + y.
class Grid3D : public GridBase
{
public:
    static Grid3D* create(const Size& gridSize);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
    Grid3D() = default;

    // Whole sizes whose points the 16-bit indices reach: (W + 1)(H + 1) <= 65,536.
    static bool isValidGridSize(const Size& gridSize);
    bool acceptsGridSize(const Size& gridSize) const override { return isValidGridSize(gridSize); }

    // Zeros, and no write, for a position outside the grid.
    Vec3 restVertexAt(const Vec2& position) const;
    Vec3 vertexAt(const Vec2& position) const;
    void setVertexAt(const Vec2& position, const Vec3& vertex);

    bool getNeedDepthTestForBlit() const { return _needDepthTestForBlit; }
    void setNeedDepthTestForBlit(bool need) { _needDepthTestForBlit = need; }

    const GridMesh& getMesh() const { return _mesh; }

    void beforeBlit() override;
    void afterBlit() override;
    using GridBase::blit;
    void blit(Renderer& renderer) override;
    void reuse() override;
    void calculateVertexPoints() override;

private:
    // The first float of the point, or -1 outside the grid.
    long pointOffset(const Vec2& position) const;

    GridMesh _mesh;
    bool _needDepthTestForBlit = false;
    bool _oldDepthTestValue = false;
    bool _oldDepthWriteValue = false;
};

} // namespace kite
