#pragma once

#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Shatters the picture into randomly displaced tiles on its first update, once per action object:
// a restarted action leaves its new grid whole.
class ShatteredTiles3D : public TiledGrid3DAction
{
public:
    static ShatteredTiles3D* create(float duration, const Size& gridSize, int range, bool shatterZ);

    ShatteredTiles3D* clone() const override;
    void update(float time) override;

protected:
    ShatteredTiles3D() = default;

    int _randrange = 0;
    bool _once = false;
    bool _shatterZ = false;
};

} // namespace kite
