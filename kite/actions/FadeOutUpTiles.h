#pragma once

#include "kite/actions/FadeOutTRTiles.h"

namespace kite {

// Hides the tiles row by row from the bottom up, flattening each row on its way out.
class FadeOutUpTiles : public FadeOutTRTiles
{
public:
    static FadeOutUpTiles* create(float duration, const Size& gridSize);

    float testFunc(const Size& cell, float time) override;
    void transformTile(const Vec2& cell, float distance) override;
    FadeOutUpTiles* clone() const override;

protected:
    FadeOutUpTiles() = default;
};

} // namespace kite
