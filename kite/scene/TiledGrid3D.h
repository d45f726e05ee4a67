#pragma once

#include "kite/scene/GridBase.h"
#include "kite/scene/GridMesh.h"
#include "kite/scene/TileQuad.h"

namespace kite {

// One quad of four own corners per cell, so cells move apart; cell (x, y) at index x * H + y.
class TiledGrid3D : public GridBase
{
public:
    static TiledGrid3D* create(const Size& gridSize);
    static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
    TiledGrid3D() = default;

    // Whole sizes whose corners the 16-bit indices reach: W * H <= 16,384 cells.
    static bool isValidGridSize(const Size& gridSize);
    bool acceptsGridSize(const Size& gridSize) const override { return isValidGridSize(gridSize); }

    // Zeros, and no write, for a cell outside the grid.
    TileQuad restTileAt(const Vec2& position) const;
    TileQuad tileAt(const Vec2& position) const;
    void setTileAt(const Vec2& position, const TileQuad& quad);

    const GridMesh& getMesh() const { return _mesh; }

    using GridBase::blit;
    void blit(Renderer& renderer) override;
    void reuse() override;
    void calculateVertexPoints() override;

private:
    // The first float of the cell, or -1 outside the grid.
    long tileOffset(const Vec2& position) const;

    GridMesh _mesh;
};

} // namespace kite
