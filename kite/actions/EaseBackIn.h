#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Backs up a little before it moves. Reverses into EaseBackOut.
class EaseBackIn : public detail::EaseCurveAction<EaseBackIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseBackIn() = default;
};

} // namespace kite
