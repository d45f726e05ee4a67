#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Animates a progress timer's percentage to a value, from wherever the timer is when it starts.
// Any other target is left alone.
class ProgressTo : public ActionInterval
{
public:
    static ProgressTo* create(float duration, float percent);

    ProgressTo* clone() const override { return create(_duration, _to); }
    // The start is only known when it runs, so there is no opposite.
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressTo() = default;

    float _to = 0.0f;
    float _from = 0.0f;
};

} // namespace kite
