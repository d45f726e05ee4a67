#pragma once

#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Hides the tiles from the bottom-left towards the top-right corner, shrinking each on its way out.
class FadeOutTRTiles : public TiledGrid3DAction
{
public:
    static FadeOutTRTiles* create(float duration, const Size& gridSize);

    // How far the cell still shows at `time`: 0 hidden, 1 or more whole, between shrunk.
    virtual float testFunc(const Size& cell, float time);
    // Shrinks the cell towards its middle, by what `distance` leaves of it.
    virtual void transformTile(const Vec2& cell, float distance);
    FadeOutTRTiles* clone() const override;
    void update(float time) override;

protected:
    FadeOutTRTiles() = default;
};

} // namespace kite
