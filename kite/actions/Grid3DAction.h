#pragma once

#include "kite/scene/Grid3D.h"
#include "kite/actions/GridAction.h"

namespace kite {

// An effect on a continuous mesh: it moves the points of a Grid3D.
class Grid3DAction : public GridAction
{
public:
    GridBase* getGrid() override;
    // Zeros and no write when the node holds no Grid3D or the point is outside it.
    Vec3 restVertexAt(const Vec2& position) const;
    void setVertexAt(const Vec2& position, const Vec3& vertex);

protected:
    bool acceptsGridSize(const Size& gridSize) const override;
    bool isOwnKind(GridBase* grid) const override;
    // The node's Grid3D the effect writes into, or null.
    Grid3D* targetGrid() const;

    // Every point of the grid, columns outer: `change` (column, row, point) edits a copy of the rest
    // point, which is then written back.
    template <class Change>
    void forEachPoint(Change change)
    {
        Grid3D* grid = targetGrid();
        if (!grid)
            return;
        const int columns = int(_gridSize.width);
        const int rows = int(_gridSize.height);
        for (int i = 0; i <= columns; ++i)
        {
            for (int j = 0; j <= rows; ++j)
            {
                const Vec2 position{float(i), float(j)};
                Vec3 point = grid->restVertexAt(position);
                change(i, j, point);
                grid->setVertexAt(position, point);
            }
        }
    }
};

} // namespace kite
