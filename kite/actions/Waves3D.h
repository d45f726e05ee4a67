#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/Grid3DAction.h"

namespace kite {

// Waves that run diagonally through the picture, lifting and lowering its points in depth.
class Waves3D : public AmplitudeGridAction<Grid3DAction>
{
public:
    static Waves3D* create(float duration, const Size& gridSize, unsigned int waves,
                           float amplitude);

    unsigned int getWaves() const { return _waves; }
    Waves3D* clone() const override;
    void update(float time) override;

protected:
    Waves3D() = default;

    unsigned int _waves = 0;
};

} // namespace kite
