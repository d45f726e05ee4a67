#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/Grid3DAction.h"

namespace kite {

// Waves in the picture's plane: `horizontal` moves y by a wave running along x, `vertical` moves x
// by a wave running along y.
class Waves : public AmplitudeGridAction<Grid3DAction>
{
public:
    static Waves* create(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                         bool horizontal, bool vertical);

    Waves* clone() const override;
    void update(float time) override;

protected:
    Waves() = default;

    unsigned int _waves = 0;
    bool _vertical = false;
    bool _horizontal = false;
};

} // namespace kite
