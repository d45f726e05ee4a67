#pragma once

#include "kite/actions/Grid3DAction.h"

namespace kite {

// Turns the picture over around its vertical middle: at the end it shows mirrored.
class FlipX3D : public Grid3DAction
{
public:
    static FlipX3D* create(float duration);

    // False for any grid but one cell.
    virtual bool initWithSize(const Size& gridSize, float duration);
    FlipX3D* clone() const override;
    void update(float time) override;

protected:
    FlipX3D() = default;
};

} // namespace kite
