#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Lifts and lowers whole tiles in depth with waves running diagonally through the grid.
class WavesTiles3D : public AmplitudeGridAction<TiledGrid3DAction>
{
public:
    static WavesTiles3D* create(float duration, const Size& gridSize, unsigned int waves,
                                float amplitude);

    WavesTiles3D* clone() const override;
    void update(float time) override;

protected:
    WavesTiles3D() = default;

    unsigned int _waves = 0;
};

} // namespace kite
