#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Overshoots a little and comes back. Reverses into EaseBackIn.
class EaseBackOut : public detail::EaseCurveAction<EaseBackOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseBackOut() = default;
};

} // namespace kite
