#pragma once

#include "kite/actions/ActionInstant.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// Puts its target at a position.
class Place : public ActionInstant
{
public:
    static Place* create(const Vec2& position);

    Place* clone() const override { return create(_position); }
    // Placing has no opposite: the reverse places at the same position.
    Place* reverse() const override { return clone(); }
    void update(float) override;

protected:
    explicit Place(const Vec2& position)
        : _position(position)
    {
    }

    Vec2 _position;
};

} // namespace kite
