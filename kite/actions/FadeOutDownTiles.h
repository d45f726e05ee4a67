#pragma once

#include "kite/actions/FadeOutUpTiles.h"

namespace kite {

// Hides the tiles row by row from the top down.
class FadeOutDownTiles : public FadeOutUpTiles
{
public:
    static FadeOutDownTiles* create(float duration, const Size& gridSize);

    float testFunc(const Size& cell, float time) override;
    FadeOutDownTiles* clone() const override;

protected:
    FadeOutDownTiles() = default;
};

} // namespace kite
