#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts slowly: the fifth power of the time. Reverses into itself.
class EaseQuinticActionIn : public detail::EaseCurveAction<EaseQuinticActionIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuinticActionIn() = default;
};

} // namespace kite
