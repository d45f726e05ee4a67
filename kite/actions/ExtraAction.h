#pragma once

#include "kite/actions/FiniteTimeAction.h"

namespace kite {

// The empty filler a one-action list is paired with: no duration, done at once, does nothing.
class ExtraAction : public FiniteTimeAction
{
public:
    static ExtraAction* create();

    ExtraAction* clone() const override { return create(); }
    ExtraAction* reverse() const override { return create(); }

protected:
    ExtraAction() = default;
};

} // namespace kite
