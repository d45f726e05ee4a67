#pragma once

#include "kite/actions/TiledGrid3DAction.h"

#include <vector>

namespace kite {

// Switches the tiles off one by one in a seeded random order. A seed of -1 goes on with the shared
// random sequence instead of restarting it.
class TurnOffTiles : public TiledGrid3DAction
{
public:
    static TurnOffTiles* create(float duration, const Size& gridSize);
    static TurnOffTiles* create(float duration, const Size& gridSize, unsigned int seed);

    TurnOffTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TurnOffTiles() = default;

    int _seed = 0;
    std::vector<unsigned int> _tilesOrder;
};

} // namespace kite
