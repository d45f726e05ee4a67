#pragma once

#include "kite/actions/GridAction.h"
#include "kite/scene/TiledGrid3D.h"

namespace kite {

// An effect on independent tiles: it moves the cells of a TiledGrid3D.
class TiledGrid3DAction : public GridAction
{
public:
    GridBase* getGrid() override;
    // Zeros and no write when the node holds no TiledGrid3D or the cell is outside it.
    TileQuad restTileAt(const Vec2& position) const;
    void setTileAt(const Vec2& position, const TileQuad& quad);
    // Shows the cell as it rests, or hides it behind a tile of twelve zeros. Nothing happens before
    // the action has started or for a cell outside the grid.
    void turnOnTile(const Vec2& position);
    void turnOffTile(const Vec2& position);

protected:
    bool acceptsGridSize(const Size& gridSize) const override;
    bool isOwnKind(GridBase* grid) const override;
    // The node's TiledGrid3D the effect writes into, or null.
    TiledGrid3D* targetGrid() const;

    // Every cell of the grid, columns outer: `change` (column, row, tile) edits a copy of the rest
    // tile, which is then written back.
    template <class Change>
    void forEachTile(Change change)
    {
        TiledGrid3D* grid = targetGrid();
        if (!grid)
            return;
        const int columns = int(_gridSize.width);
        const int rows = int(_gridSize.height);
        for (int i = 0; i < columns; ++i)
        {
            for (int j = 0; j < rows; ++j)
            {
                const Vec2 position{float(i), float(j)};
                TileQuad tile = grid->restTileAt(position);
                change(i, j, tile);
                grid->setTileAt(position, tile);
            }
        }
    }
};

} // namespace kite
