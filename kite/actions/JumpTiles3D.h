#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Makes the tiles jump in depth, neighbours in opposite phase like a checkerboard.
class JumpTiles3D : public AmplitudeGridAction<TiledGrid3DAction>
{
public:
    static JumpTiles3D* create(float duration, const Size& gridSize, unsigned int jumps,
                               float amplitude);

    JumpTiles3D* clone() const override;
    void update(float time) override;

protected:
    JumpTiles3D() = default;

    unsigned int _jumps = 0;
};

} // namespace kite
