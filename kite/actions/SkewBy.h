#pragma once

#include "kite/actions/SkewTo.h"

namespace kite {

// Skews its target by angles over its duration, from its start skew brought within a turn.
class SkewBy : public SkewTo
{
public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);

    SkewBy* clone() const override { return create(_duration, _skewX, _skewY); }
    SkewBy* reverse() const override { return create(_duration, -_skewX, -_skewY); }
    void startWithTarget(Node* target) override;

protected:
    SkewBy() = default;
};

} // namespace kite
