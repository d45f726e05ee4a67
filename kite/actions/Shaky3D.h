#pragma once

#include "kite/actions/Grid3DAction.h"

namespace kite {

// Shakes every point by a random whole offset in [-range, range), in depth too when asked. A range
// below 1 shakes nothing.
class Shaky3D : public Grid3DAction
{
public:
    static Shaky3D* create(float duration, const Size& gridSize, int range, bool shakeZ);

    Shaky3D* clone() const override;
    void update(float time) override;

protected:
    Shaky3D() = default;

    int _randrange = 0;
    bool _shakeZ = false;
};

} // namespace kite
