#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends slowly along a quarter circle. Reverses into itself.
class EaseCircleActionOut : public detail::EaseCurveAction<EaseCircleActionOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseCircleActionOut() = default;
};

} // namespace kite
