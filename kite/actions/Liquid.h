#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/Grid3DAction.h"

namespace kite {

// Makes the picture ripple like liquid in its plane; the border points stay put.
class Liquid : public AmplitudeGridAction<Grid3DAction>
{
public:
    static Liquid* create(float duration, const Size& gridSize, unsigned int waves,
                          float amplitude);

    Liquid* clone() const override;
    void update(float time) override;

protected:
    Liquid() = default;

    unsigned int _waves = 0;
};

} // namespace kite
