#pragma once

#include "kite/actions/FadeOutTRTiles.h"

namespace kite {

// Hides the tiles from the top-right towards the bottom-left corner.
class FadeOutBLTiles : public FadeOutTRTiles
{
public:
    static FadeOutBLTiles* create(float duration, const Size& gridSize);

    float testFunc(const Size& cell, float time) override;
    FadeOutBLTiles* clone() const override;

protected:
    FadeOutBLTiles() = default;
};

} // namespace kite
