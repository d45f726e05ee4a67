#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Animates a progress timer's percentage from one value to another. Any other target is left alone.
class ProgressFromTo : public ActionInterval
{
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override { return create(_duration, _from, _to); }
    ProgressFromTo* reverse() const override { return create(_duration, _to, _from); }
    void update(float time) override;

protected:
    ProgressFromTo() = default;

    float _to = 0.0f;
    float _from = 0.0f;
};

} // namespace kite
