#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Waits for its duration: a pause inside a sequence, or the padding that lets spawned actions end together.
class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return create(_duration); }
    void update(float) override {}

protected:
    DelayTime() = default;
};

} // namespace kite
