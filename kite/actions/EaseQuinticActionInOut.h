#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends slowly along fifth-power curves. Reverses into itself.
class EaseQuinticActionInOut : public detail::EaseCurveAction<EaseQuinticActionInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuinticActionInOut() = default;
};

} // namespace kite
