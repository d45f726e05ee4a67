#pragma once

#include "kite/actions/FiniteTimeAction.h"

namespace kite {

// An action that does its whole job at once. Run by the manager it acts on the first frame after it
// is added and is then removed; inside a sequence or spawn the container calls `update` itself.
class ActionInstant : public FiniteTimeAction
{
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;
    bool isDone() const override { return true; }
    // The frame's time does not matter to an action without duration.
    void step(float) override { update(1.0f); }

protected:
    ActionInstant() = default;
};

} // namespace kite
