#pragma once

#include "kite/actions/FlipX3D.h"

namespace kite {

// Turns the picture over around its horizontal middle: at the end it shows upside down.
class FlipY3D : public FlipX3D
{
public:
    static FlipY3D* create(float duration);

    FlipY3D* clone() const override;
    void update(float time) override;

protected:
    FlipY3D() = default;
};

} // namespace kite
