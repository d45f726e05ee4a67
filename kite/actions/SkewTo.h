#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Skews its target to angles over its duration. The start is brought within a turn first (x within
// 180 degrees, y within 360) and the change takes the short way round.
class SkewTo : public ActionInterval
{
public:
    static SkewTo* create(float duration, float skewX, float skewY);

    SkewTo* clone() const override { return create(_duration, _endSkewX, _endSkewY); }
    // An absolute skew has no opposite.
    SkewTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    SkewTo() = default;
    bool initWithDuration(float duration, float skewX, float skewY);

    // The relative skew a SkewBy was made with.
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    float _startSkewX = 0.0f;
    float _startSkewY = 0.0f;
    float _endSkewX = 0.0f;
    float _endSkewY = 0.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

} // namespace kite
