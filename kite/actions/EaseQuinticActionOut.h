#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends slowly along a fifth-power curve. Reverses into itself.
class EaseQuinticActionOut : public detail::EaseCurveAction<EaseQuinticActionOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuinticActionOut() = default;
};

} // namespace kite
