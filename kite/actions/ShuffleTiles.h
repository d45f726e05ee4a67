#pragma once

#include "kite/actions/ShuffleTile.h"
#include "kite/actions/TiledGrid3DAction.h"

#include <vector>

namespace kite {

// Slides every tile to the cell a seeded shuffle gave it. A seed of -1 goes on with the shared
// random sequence instead of restarting it.
class ShuffleTiles : public TiledGrid3DAction
{
public:
    static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed);

    // The displacement in columns and rows from the cell to its destination; (0, 0) before the
    // action started or for a cell outside the grid.
    Size getDelta(const Size& cell) const;
    ShuffleTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ShuffleTiles() = default;

    int _seed = 0;
    std::vector<unsigned int> _tilesOrder;
    std::vector<ShuffleTile> _tiles;
};

} // namespace kite
