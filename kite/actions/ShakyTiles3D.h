#pragma once

#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Shakes every corner of every tile by its own random whole offset in [-range, range), so the
// tiles tear apart; in depth too when asked. A range below 1 shakes nothing.
class ShakyTiles3D : public TiledGrid3DAction
{
public:
    static ShakyTiles3D* create(float duration, const Size& gridSize, int range, bool shakeZ);

    ShakyTiles3D* clone() const override;
    void update(float time) override;

protected:
    ShakyTiles3D() = default;

    int _randrange = 0;
    bool _shakeZ = false;
};

} // namespace kite
